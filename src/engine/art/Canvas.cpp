/*
 * Rasterises shapes, paints and other canvases into a pixel grid held in straight alpha. A shape
 * is a function giving a signed distance, negative inside; it is sampled at pixel centres and
 * turned into coverage. Fill and Draw then composite through Blend, while AddLight does its own
 * additive sum. Whatever averages or sums colours weights them by alpha first and divides it out
 * again, because the hidden colour of transparent pixels would otherwise bleed into edges.
 */
#include "engine/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mageborn::engine::art {

// Straight-alpha "over". Pixels outside the canvas are ignored, so callers may pass loose
// coordinates. White at coverage 0.5 over opaque black gives oa = 1 and mid grey; over an empty
// pixel k is 0, so the colour stays pure white at alpha 0.5 with no dark fringe.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = c.a * coverage;
  if (sa <= 0) return;
  Color& d = At(x, y);
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) return;
  float k = d.a * (1 - sa);
  d = {(c.r * sa + d.r * k) / oa, (c.g * sa + d.g * k) / oa, (c.b * sa + d.b * k) / oa, oa};
}

// Visits just the shape's bounds, widened by 2 px to keep the anti-aliased edge and clipped to the
// canvas.
void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity, float softness) {
  const Rect& b = shape.bounds;
  int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - 2);
  int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - 2);
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(b.xMax())) + 2);
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(b.yMax())) + 2);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = shape(p);
      // A hard edge gives 1 at half a pixel inside, 0.5 on the outline and 0 at half a pixel
      // outside. A soft edge starts at 0 on the outline and is full at `softness` px inside.
      float cov = softness > 0 ? mathf::Clamp01(-d / softness) : mathf::Clamp01(0.5f - d);
      // Smoothstep: with softness 10, a point 2.5 px inside goes from 0.25 to about 0.16, which
      // hides the start of the fall-off.
      if (softness > 0) cov = cov * cov * (3 - 2 * cov);
      if (cov > 0) Blend(x, y, paint(p), cov * opacity);
    }
  }
}

void Canvas::Fill(const Shape& shape, Color color, float opacity, float softness) {
  Fill(
      shape, [color](Vec2) { return color; }, opacity, softness);
}

// Coverage is computed as in Fill but stays linear when soft. The colour's own alpha sets the
// strength of the light.
void Canvas::AddLight(const Shape& shape, Color color, float softness) {
  const Rect& b = shape.bounds;
  for (int y = std::max(0, static_cast<int>(b.y) - 2); y < std::min(height_, static_cast<int>(b.yMax()) + 3); ++y) {
    for (int x = std::max(0, static_cast<int>(b.x) - 2); x < std::min(width_, static_cast<int>(b.xMax()) + 3); ++x) {
      float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      float cov = softness > 0 ? mathf::Clamp01(-d / softness) : mathf::Clamp01(0.5f - d);
      if (cov <= 0) continue;
      Color& p = At(x, y);
      float a = color.a * cov;
      // Light adds colour and makes the pixel more opaque, like a glow over empty space.
      p.r = std::min(1.0f, (p.r * p.a + color.r * a) / std::max(1e-4f, std::min(1.0f, p.a + a)));
      p.g = std::min(1.0f, (p.g * p.a + color.g * a) / std::max(1e-4f, std::min(1.0f, p.a + a)));
      p.b = std::min(1.0f, (p.b * p.a + color.b * a) / std::max(1e-4f, std::min(1.0f, p.a + a)));
      // Alpha must be updated last, since the three channels above weight by the old value.
      p.a = std::min(1.0f, p.a + a);
    }
  }
}

// Walks destination pixels and maps them back into the source, so enlarging or rotating leaves no
// holes. A transform that flattens the picture has no inverse and draws nothing.
void Canvas::Draw(const Canvas& src, const Affine2& toDst, Color tint) {
  float det = toDst.Determinant();
  if (std::fabs(det) < 1e-9f) return;
  // Inverse of the 2x3 matrix, to look up the source for each destination pixel.
  Affine2 inv{toDst.d / det, -toDst.b / det, -toDst.c / det, toDst.a / det, 0, 0};
  // The inverse shift is the original shift passed through the inverse matrix and negated.
  Vec2 t = inv.ApplyVector({toDst.tx, toDst.ty});
  inv.tx = -t.x;
  inv.ty = -t.y;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // After rotation or mirroring any corner can be the extreme one, so all four are mapped to find
  // the area to visit.
  for (Vec2 c : {Vec2{0, 0}, Vec2{static_cast<float>(src.width_), 0}, Vec2{0, static_cast<float>(src.height_)},
                 Vec2{static_cast<float>(src.width_), static_cast<float>(src.height_)}}) {
    Vec2 p = toDst.Apply(c);
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  for (int y = std::max(0, static_cast<int>(minY)); y < std::min(height_, static_cast<int>(maxY) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(minX)); x < std::min(width_, static_cast<int>(maxX) + 1); ++x) {
      Vec2 s = inv.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // Source pixel i has its centre at i + 0.5. A lookup at 3.0 gives fx = 2.5, an even mix of
      // pixels 2 and 3.
      float fx = s.x - 0.5f, fy = s.y - 0.5f;
      int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
      float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
      Color acc{0, 0, 0, 0};
      float wsum = 0;
      for (int k = 0; k < 4; ++k) {
        int sx = ix + (k & 1), sy = iy + (k >> 1);
        float w = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        // Neighbours outside the source add weight but no colour, so the picture's border fades
        // out instead of being smeared.
        if (sx < 0 || sy < 0 || sx >= src.width_ || sy >= src.height_) {
          wsum += w;
          continue;
        }
        const Color& c = src.At(sx, sy);
        acc.r += c.r * c.a * w, acc.g += c.g * c.a * w, acc.b += c.b * c.a * w, acc.a += c.a * w;
        wsum += w;
      }
      if (acc.a <= 1e-4f) continue;
      Color c{acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / std::max(wsum, 1e-4f)};
      Blend(x, y, c * tint, 1.0f);
    }
  }
}

// An empty source returns early because its size is the divisor of the scale.
void Canvas::DrawScaled(const Canvas& src, Rect dst, Color tint) {
  if (src.width_ == 0 || src.height_ == 0) return;
  Draw(src,
       {dst.width / static_cast<float>(src.width_), 0, 0, dst.height / static_cast<float>(src.height_), dst.x, dst.y},
       tint);
}

void Canvas::Blur(int radius) {
  if (radius <= 0) return;
  // Three box passes per axis approximate a gaussian; done on premultiplied colour.
  std::vector<Color> a(px_.size()), b(px_.size());
  for (size_t i = 0; i < px_.size(); ++i)
    a[i] = {px_[i].r * px_[i].a, px_[i].g * px_[i].a, px_[i].b * px_[i].a, px_[i].a};
  auto pass = [&](std::vector<Color>& from, std::vector<Color>& to, bool horizontal) {
    int n = horizontal ? width_ : height_, lines = horizontal ? height_ : width_;
    for (int l = 0; l < lines; ++l) {
      // Turns line l and position i into a pixel index, so one pass serves both rows and columns.
      auto idx = [&](int i) { return static_cast<size_t>(horizontal ? l * width_ + i : i * width_ + l); };
      for (int i = 0; i < n; ++i) {
        Color s{0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
          int j = std::clamp(i + k, 0, n - 1);
          const Color& c = from[idx(j)];
          // The clamp just keeps the read in range; taps beyond the border are dropped while the
          // divisor stays 2 * radius + 1. With radius 2 the first pixel sums three taps and
          // divides by 5, as if transparent pixels lay outside.
          if (i + k < 0 || i + k >= n) continue;
          s.r += c.r, s.g += c.g, s.b += c.b, s.a += c.a;
        }
        float inv = 1.0f / static_cast<float>(2 * radius + 1);
        to[idx(i)] = {s.r * inv, s.g * inv, s.b * inv, s.a * inv};
      }
    }
  };
  // Rows go from a to b and columns back to a, so the result ends up in a.
  for (int k = 0; k < 2; ++k) {
    pass(a, b, true);
    pass(b, a, false);
  }
  for (size_t i = 0; i < px_.size(); ++i) {
    // Back to straight alpha; nearly empty pixels are cleared, since dividing by a tiny alpha
    // would give noise.
    float al = a[i].a;
    px_[i] = al > 1e-5f ? Color{a[i].r / al, a[i].g / al, a[i].b / al, al} : Color::Clear();
  }
}

Canvas Canvas::Silhouette(Color color) const {
  Canvas out(width_, height_);
  for (size_t i = 0; i < px_.size(); ++i) out.px_[i] = color.WithAlpha(color.a * px_[i].a);
  return out;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(px_.size() * 4);
  // Clamps before rounding to nearest, so 0.5 becomes 128 and values above 1 cannot wrap around.
  auto b = [](float f) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(f) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    out[i * 4] = b(px_[i].r), out[i * 4 + 1] = b(px_[i].g), out[i * 4 + 2] = b(px_[i].b), out[i * 4 + 3] = b(px_[i].a);
  }
  return out;
}

// Expects six hex digits, with or without "#", and a non-null pointer. "ff7a1a" gives 255, 122,
// 26; text without hex digits parses as 0, which is black.
Color Hex(const char* rgb) {
  if (*rgb == '#') ++rgb;
  unsigned long v = std::strtoul(rgb, nullptr, 16);
  return Color::Rgba8(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
// The target takes over c's alpha, so the mix changes the colour but not the transparency.
Color Lighter(Color c, float t) { return Mix(c, Hex("fff8e8").WithAlpha(c.a), t); }
Color Darker(Color c, float t) { return Mix(c, Hex("241433").WithAlpha(c.a), t); }
// Forced opaque, so even translucent parts get a solid outline.
Color OutlineOf(Color c) { return Mix(c, Hex("1a0f22"), 0.82f).WithAlpha(1.0f); }

}  // namespace mageborn::engine::art
