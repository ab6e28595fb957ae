/*
 * Paints the images of six themes in code and hands them to the sink under one numbered folder per
 * theme. GenerateThemes walks the palette table; for each row Backgrounds makes three parallax
 * layers, Tile makes the platform, stair and floor pieces, Portal makes the gate, and the wall is
 * drawn in place. The motif number selects the silhouette shape and a few extra effects. Variation
 * comes from a fixed hash rather than a random generator, so nothing depends on the order of
 * drawing.
 */
#include <cmath>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {
namespace {

struct Theme {
  const char* skyTop;
  const char* skyBottom;
  const char* far;  // distant silhouettes
  const char* mid;
  const char* ground;  // tile body
  const char* top;     // tile top edge (grass, moss, ...)
  const char* accent;  // glow, crystals, lava, banners
  int motif;           // 0 hedges, 1 mushrooms, 2 crystals, 3 tombstones, 4 lava rocks, 5 towers
};

// The row index becomes the folder number in the image paths, so moving a row changes which theme
// a path shows.
const Theme kThemes[6] = {
    {"5a3a9a", "c89ad8", "3a2468", "2a3a2a", "7a8a3a", "b8d050", "ffd86a", 0},  // demon-castle garden
    {"1e5a5a", "8ad0c0", "1a4a48", "24503a", "6a4a30", "5ab04a", "ff7a9a", 1},  // strange forest
    {"0e1a4a", "3a5aa8", "14204a", "1a2a5a", "4a5a7a", "6a8ab0", "7afcff", 2},  // magic cave
    {"3a4a44", "9aaa98", "2a3834", "303c36", "6a6a60", "a8b0a0", "c8ffb0", 3},  // reaper's domain
    {"4a0e0e", "ff8a3a", "3a1010", "2a1414", "3a2a2a", "6a4a40", "ff7a1a", 4},  // hell gate
    {"0e0a12", "4a1a22", "1a1418", "221a20", "3a363e", "6a6470", "d0203a", 5},  // hell fortress
};

// Cheap value noise with a fixed seed, so the output is the same on every build.
float Noise(float x, float y) {
  // Hashes a lattice point to 0..1. The arithmetic is unsigned so that it wraps in a defined way,
  // for negative coordinates too.
  auto h = [](int i, int j) {
    uint32_t n = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
    n = (n ^ (n >> 13)) * 1274126177u;
    return static_cast<float>(n & 0xffff) / 65535.0f;
  };
  // floor, not a plain cast, keeps the fractions in 0..1 below zero: -0.25 gives cell -1 and
  // fraction 0.75.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // Smoothstep flattens the blend at cell borders, so no creases show there: 0.25 becomes about
  // 0.156.
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  return mathf::Lerp(mathf::Lerp(h(ix, iy), h(ix + 1, iy), fx), mathf::Lerp(h(ix, iy + 1), h(ix + 1, iy + 1), fx), fy);
}

// Draws a shape at x and one width to each side, so backgrounds tile horizontally.
void Wrapped(Canvas& c, const Shape& s, const Paint& paint, float opacity = 1, float soft = 0) {
  for (float dx : {-1.0f, 0.0f, 1.0f}) c.Fill(s.Moved({dx * static_cast<float>(c.Width()), 0}), paint, opacity, soft);
}

// Builds a silhouette standing on the line y = base and rising about h pixels, with y growing
// downwards. Some shapes reach 10 pixels below the base, which hides their rounded lower corners
// behind the ground or past the canvas edge.
Shape Motif(int motif, float x, float base, float h, bool far) {
  switch (motif) {
    case 0:
      return Shape::RoundRect({x - h * 0.5f, base - h, h, h + 10}, h * 0.45f);
    case 1:
      return Shape::Ellipse({x, base - h}, {h * 0.6f, h * 0.3f})
          .Union(Shape::RoundRect({x - h * 0.1f, base - h, h * 0.2f, h}, 4));
    case 2:
      return Shape::Polygon({{x - h * 0.2f, base}, {x, base - h}, {x + h * 0.2f, base}});
    case 3:
      // In the distance this motif turns into a lopsided peak; only the middle layer gets the
      // rounded slab, at half of h.
      return far ? Shape::Polygon({{x - h * 0.5f, base}, {x - h * 0.1f, base - h}, {x + h * 0.4f, base}})
                 : Shape::RoundRect({x - h * 0.18f, base - h * 0.5f, h * 0.36f, h * 0.5f + 10}, h * 0.16f);
    case 4:
      return Shape::Polygon(
          {{x - h * 0.6f, base}, {x - h * 0.2f, base - h}, {x + h * 0.1f, base - h * 0.8f}, {x + h * 0.6f, base}});
    default:
      // The roof sits on top of the shaft, so the whole shape is 1.3 h tall.
      return Shape::RoundRect({x - h * 0.12f, base - h, h * 0.24f, h + 10}, 3)
          .Union(Shape::Polygon({{x - h * 0.18f, base - h}, {x, base - h * 1.3f}, {x + h * 0.18f, base - h}}));
  }
}

void Backgrounds(AssetSink& sink, int idx, const Theme& t) {
  const int W = 1024, H = 576;
  std::string dir = "images/theme/" + std::to_string(idx) + "/";
  Canvas far(W, H);
  Color top = Hex(t.skyTop), bottom = Hex(t.skyBottom);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) far.At(x, y) = Mix(top, bottom, static_cast<float>(y) / H);
  Color acc = Hex(t.accent);
  // A big soft light in the sky (moon, glow of the gate, cave light).
  far.Fill(Shape::Circle({W * 0.72f, H * 0.28f}, 70), Lighter(acc, 0.5f), 0.5f, 60);
  far.Fill(Shape::Circle({W * 0.72f, H * 0.28f}, 40), Lighter(acc, 0.6f), 0.8f);
  for (int i = 0; i < 40; ++i) {
    // Noise picks the place of each dot, and the 0.5 keeps them in the upper half of the sky.
    float x = Noise(i * 3.1f, 1.7f) * W, y = Noise(i * 1.3f, 9.1f) * H * 0.5f;
    far.Fill(Shape::Circle({x, y}, 1.2f + Noise(i, 4) * 1.5f), Lighter(top, 0.7f), 0.7f);
  }
  Color farC = Hex(t.far);
  for (int i = 0; i < 9; ++i) {
    // Nine shapes stand about 114 pixels apart, each pushed right by up to 40 and 140 to 280
    // pixels tall.
    float x = i * W / 9.0f + Noise(i, 2) * 40, h = 140 + Noise(i, 5) * 140;
    // Mixing 35% of the lower sky colour into the silhouettes makes them look hazy and far away.
    Wrapped(far, Motif(t.motif, x, H, h, true), [=](Vec2) { return Mix(farC, bottom, 0.35f); });
  }
  sink.Png(dir + "bg_far", far);

  Canvas mid(W, H);
  Color midC = Hex(t.mid);
  Wrapped(mid, Shape::RoundRect({-20, H * 0.72f, W + 40.0f, H * 0.3f}, 0), [=](Vec2) { return midC; });
  for (int i = 0; i < 12; ++i) {
    // The shapes stand at 0.76 H, about 23 pixels below the top of the ground band at 0.72 H, so
    // none of them floats above it.
    float x = i * W / 12.0f + Noise(i, 7) * 30, h = 90 + Noise(i, 8) * 120;
    Shape s = Motif(t.motif, x, H * 0.76f, h, false);
    // The outline is the same shape grown by 2.5 pixels, so it must be filled before the body that
    // covers its middle.
    Wrapped(mid, s.Grow(2.5f), [=](Vec2) { return OutlineOf(midC); });
    // Shades from light at the tip (p.y = base - h gives 0) to the plain colour at the base (1).
    // The clamp covers points outside that span.
    Wrapped(mid, s,
            [=](Vec2 p) { return Mix(Lighter(midC, 0.2f), midC, mathf::Clamp01((p.y - (H * 0.76f - h)) / h)); });
    // Crystals and lava rocks also get a faint, soft wash of the accent colour.
    if (t.motif == 2 || t.motif == 4)
      Wrapped(
          mid, s, [=](Vec2) { return acc; }, 0.25f, 20);
  }
  sink.Png(dir + "bg_mid", mid);

  // Near layer: mist or glow drifting low, mostly transparent so it works over the field.
  Canvas near(W, H / 2);
  for (int i = 0; i < 10; ++i) {
    float x = i * W / 10.0f + Noise(i, 11) * 40;
    Wrapped(
        near, Shape::Ellipse({x, H / 2.0f - 30}, {110, 40 + Noise(i, 12) * 30}),
        [=](Vec2) { return t.motif >= 4 ? acc : Lighter(bottom, 0.4f); }, 0.35f, 50);
  }
  sink.Png(dir + "bg_near", near);
}

// Draws one piece of a platform: 0 is the left end, 1 the middle, 2 the right end. The canvas is
// 12 pixels taller than h, so callers get an image of w by h + 12.
Canvas Tile(const Theme& t, int piece, int w, int h, bool lip) {
  Canvas c(w, h + 12);
  Painter p(c);
  Color ground = Hex(t.ground), top = Hex(t.top);
  // A closed end stops 6 pixels inside the canvas, while an open side runs 12 pixels past it. That
  // cuts off the rounded corner and outline there, so neighbouring pieces meet without a seam.
  float left = piece == 0 ? 6.0f : -12.0f, right = piece == 2 ? w - 6.0f : w + 12.0f;
  Shape body = Shape::RoundRect({left, 10, right - left, static_cast<float>(h) - 14}, 10);
  p.Part(body, ground, {.outline = 2.5f, .depth = 0.08f});
  // Texture: bricks or stones, darker lines that stay inside the body.
  for (int row = 0; row < 3; ++row)
    for (int col = -1; col < w / 28 + 1; ++col) {
      // Odd rows shift by 14, half of the 28 pixel step, for a brick pattern. Columns start at -1
      // so that the left edge is filled as well.
      float x = col * 28.0f + (row % 2) * 14.0f + 4, y = 26.0f + row * 14.0f;
      // Short pieces get fewer rows: with h = 64 rows at 26, 40 and 54 all pass, with h = 40 only
      // the one at 26 does.
      if (y > h - 10) continue;
      c.Fill(Shape::RoundRect({x, y, 22, 9}, 3).Intersect(body.Grow(-4)), Darker(ground, 0.18f), 0.6f);
    }
  // Top edge: a lighter band with a lip that overhangs the ends.
  Shape edge = Shape::RoundRect({left - (lip ? 3.0f : 0.0f), 4, right - left + (lip ? 6.0f : 0.0f), 16}, 7);
  p.Part(edge, top, {.outline = 2.5f, .depth = 0.3f});
  for (int i = 0; i < w / 12; ++i) {
    float x = i * 12.0f + 6;
    // Leaves out tufts at a closed end, where they would hang beside the body. At an open side the
    // limits lie outside the canvas, so none are dropped.
    if (x < left + 6 || x > right - 6) continue;
    c.Fill(Shape::Ellipse({x, 20}, {4, 3 + Noise(i, piece) * 3}), top);
  }
  if (t.motif == 4) c.Fill(Shape::Curve({w * 0.2f, 30}, {w * 0.4f, 44}, {w * 0.7f, 36}, 1.8f, 1), Hex(t.accent), 0.9f);
  return c;
}

Canvas Portal(const Theme& t) {
  Canvas c(160, 220);
  Painter p(c);
  Color acc = Hex(t.accent);
  p.Glow(Shape::Ellipse({80, 110}, {56, 92}), acc.WithAlpha(0.5f), 16);
  // Cutting the smaller ellipse out leaves a frame 14 pixels thick.
  Shape ring = Shape::Ellipse({80, 110}, {60, 96}).Subtract(Shape::Ellipse({80, 110}, {46, 82}));
  p.Part(ring, Hex(t.ground), {.gloss = true});
  // Four soft ellipses shrink from r = 76 to 22 while getting whiter and more opaque, so the glow
  // builds up towards the centre. The largest is about 44 by 76, inside the 46 by 82 opening.
  for (int i = 0; i < 4; ++i) {
    float r = 76.0f - i * 18;
    c.Fill(Shape::Ellipse({80, 110}, {r * 0.58f, r}), Mix(acc, Color::White(), i * 0.2f), 0.35f + i * 0.1f, r * 0.4f);
  }
  p.Part(Shape::Star({80, 16}, 4, 12, 5), acc, {.outline = 2, .gloss = true});
  return c;
}

}  // namespace

void GenerateThemes(AssetSink& sink) {
  for (int i = 0; i < 6; ++i) {
    const Theme& t = kThemes[i];
    Backgrounds(sink, i, t);
    std::string dir = "images/theme/" + std::to_string(i) + "/";
    // The order must match the piece numbers that Tile expects.
    const char* pieces[] = {"left", "center", "right"};
    for (int k = 0; k < 3; ++k) {
      sink.Png(dir + "tile_" + pieces[k], Tile(t, k, 128, 64, true));
      sink.Png(dir + "stair_" + pieces[k], Tile(t, k, 64, 40, false));
    }
    // The middle piece is open on both sides, so the floor can be repeated.
    Canvas floor = Tile(t, 1, 256, 120, false);
    sink.Png(dir + "floor", floor);
    Canvas wall(64, 256);
    Painter pw(wall);
    pw.Part(Shape::RoundRect({6, 4, 52, 248}, 8), Darker(Hex(t.ground), 0.15f), {.depth = 0.1f});
    // Eight rows 30 pixels apart end at y = 244, inside the wall's lower edge at 252; the 8 pixel
    // shift staggers them.
    for (int r = 0; r < 8; ++r)
      wall.Fill(Shape::RoundRect({12.0f + (r % 2) * 8, 14.0f + r * 30, 32, 20}, 4), Darker(Hex(t.ground), 0.3f), 0.5f);
    sink.Png(dir + "wall", wall);
    sink.Png(dir + "portal", Portal(t));
  }
}

}  // namespace mageborn::engine::art
