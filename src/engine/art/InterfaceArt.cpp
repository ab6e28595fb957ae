/*
 * Paints the interface pictures in code and hands each one to the asset sink under a name in
 * images/ui/. Each picture begins on a new canvas, is built up from shapes so that later ones
 * cover earlier ones, and goes to the sink once its drawing is complete. Two helpers draw the
 * repeated looks, the coloured buttons and the round badges, and the rest is drawn in place.
 * Several pictures are cut to fit another one, such as a gauge fill and its frame, so their sizes
 * have to change together.
 */
#include <cmath>

#include "engine/art/ArtContent.h"
#include "engine/art/Painter.h"

namespace mageborn::engine::art {
namespace {

const Color kGold = Hex("e8b84a");
const Color kPanel = Hex("1e1830").WithAlpha(0.88f);

// The body stops 8 px short of the bottom so that its darker copy, shifted down by 6 px, still
// fits and shows as a lip below it. At the default 192 by 80 the body spans y 4 to 72 and the copy
// y 10 to 78.
Canvas Button(const char* color, int w = 192, int h = 80) {
  Canvas c(w, h);
  Painter p(c);
  Color k = Hex(color);
  Shape body = Shape::RoundRect({4, 4, w - 8.0f, h - 12.0f}, 18);
  c.Fill(body.Moved({0, 6}), Darker(k, 0.6f));
  p.Part(body, k, {.depth = 0.1f});
  c.Fill(Shape::RoundRect({14, 10, w - 28.0f, (h - 12.0f) * 0.35f}, 10), Color::White(), 0.25f);
  return c;
}

// Glyph 1 is an up arrow, glyph 2 a cross, and another number leaves the badge plain. Both glyphs
// are sized as fractions of r, so they scale with the badge: size 120 gives m 60, r 54 and a gold
// rim from radius 49 to 54.
Canvas Round(const char* color, int size, int glyph) {
  Canvas c(size, size);
  Painter p(c);
  float m = size / 2.0f, r = m - 6;
  p.Part(Shape::Circle({m, m}, r), Hex(color), {.gloss = true});
  p.Part(Shape::Circle({m, m}, r).Subtract(Shape::Circle({m, m}, r - 5)), kGold, {.outline = 1.5f});
  Color g = Hex("fff8e8");
  if (glyph == 1)
    p.Part(Shape::Polygon({{m, m - r * 0.5f},
                           {m + r * 0.45f, m + r * 0.05f},
                           {m + r * 0.18f, m + r * 0.05f},
                           {m + r * 0.18f, m + r * 0.5f},
                           {m - r * 0.18f, m + r * 0.5f},
                           {m - r * 0.18f, m + r * 0.05f},
                           {m - r * 0.45f, m + r * 0.05f}}),
           g, {.outline = 2});
  if (glyph == 2) {
    c.Fill(Shape::Capsule({m - r * 0.35f, m - r * 0.35f}, {m + r * 0.35f, m + r * 0.35f}, r * 0.1f), g);
    c.Fill(Shape::Capsule({m + r * 0.35f, m - r * 0.35f}, {m - r * 0.35f, m + r * 0.35f}, r * 0.1f), g);
  }
  return c;
}

}  // namespace

void GenerateInterface(AssetSink& sink) {
  const std::string d = "images/ui/";
  // 9-slice panel: 24 px corners stay fixed, the middle stretches.
  Canvas panel(96, 96);
  Painter pp(panel);
  // The corner curves have to stay inside the fixed 24 px. Here they end at 3 + 20 = 23, and the
  // two inner shapes end theirs at 9 + 15 and 10 + 14, both 24. A larger radius would reach into
  // the stretched middle and deform.
  pp.Part(Shape::RoundRect({3, 3, 90, 90}, 20), kGold, {.outline = 2, .depth = 0.05f});
  // This opaque layer keeps the gold plate from showing through the gradient above it, which is
  // slightly transparent at both ends.
  panel.Fill(Shape::RoundRect({9, 9, 78, 78}, 15), Hex("120e1e"));
  pp.Gradient(Shape::RoundRect({10, 10, 76, 76}, 14), Hex("2e2446").WithAlpha(0.92f), kPanel);
  sink.Png(d + "panel", panel);
  Canvas band(256, 64);
  Painter pb(band);
  pb.Part(Shape::Polygon({{4, 32}, {24, 6}, {232, 6}, {252, 32}, {232, 58}, {24, 58}}), Hex("8a2a3a"));
  pb.Part(Shape::RoundRect({20, 10, 216, 8}, 4), Lighter(kGold, 0.2f), {.outline = 1});
  pb.Part(Shape::RoundRect({20, 46, 216, 8}, 4), kGold, {.outline = 1});
  sink.Png(d + "title_band", band);
  // The rewarded ad stand-in's picture: a night sky over a glowing mana stone.
  Canvas ad(440, 248);
  Painter pa(ad);
  pa.Gradient(Shape::RoundRect({0, 0, 440, 248}, 0), Hex("3a2a6a"), Hex("0e0a1e"));
  for (int i = 0; i < 14; ++i) {
    // The remainders scatter the stars without a random source, so each run paints the same sky.
    // Star 5 lands at x 20 + 485 % 400 = 105 and y 14 + 265 % 120 = 39; y stays below 134, in the
    // upper part of the picture.
    const float x = 20.0f + static_cast<float>((i * 97) % 400), y = 14.0f + static_cast<float>((i * 53) % 120);
    ad.Fill(Shape::Star({x, y}, 4, 5, 1.5f), Color::White(), 0.8f);
  }
  pa.Glow(Shape::Circle({220, 130}, 70), Hex("5ab0ff"), 40);
  pa.Part(Shape::Polygon({{220, 62}, {262, 124}, {220, 196}, {178, 124}}), Hex("3a8ae8"),
          {.outline = 2, .shade = 0.2f, .highlight = 0.3f});
  pa.Part(Shape::Polygon({{220, 80}, {240, 124}, {220, 170}, {206, 124}}), Hex("9ad4ff"));
  ad.Fill(Shape::RoundRect({0, 212, 440, 36}, 0), Hex("1a1430"));
  ad.Fill(Shape::RoundRect({150, 220, 140, 20}, 10), kGold);
  sink.Png(d + "ad_showcase", ad);
  // The first entry spells out std::pair to fix the element type, and the other entries are
  // converted to it.
  for (auto [n, c] : {std::pair{"yellow", "f0b030"},
                      {"blue", "3a8ae8"},
                      {"green", "4ab84a"},
                      {"red", "d83a4a"},
                      {"grey", "7a7a8a"},
                      {"purple", "8a4ad8"}})
    sink.Png(d + "button_" + n, Button(c));
  // Gauges: the frame, and a fill strip that the game crops by the fill amount.
  Canvas gauge(256, 36);
  Painter pg(gauge);
  pg.Part(Shape::RoundRect({3, 3, 250, 30}, 14), Hex("2a2036"), {.outline = 2, .shade = 0.1f});
  // The opening left inside this gold ring is 242 by 22 with corner radius 10, the exact size and
  // rounding of the fill strips below. Change them together or the fill will gap or overlap the
  // frame.
  gauge.Fill(Shape::RoundRect({3, 3, 250, 30}, 14).Subtract(Shape::RoundRect({7, 7, 242, 22}, 10)), kGold);
  sink.Png(d + "gauge_frame", gauge);
  for (auto [n, c] : {std::pair{"hp", "e8303a"}, {"mp", "3a7aff"}, {"exp", "f0c830"}, {"boss", "c83ae8"}}) {
    Canvas f(242, 22);
    Painter(f).Gradient(Shape::RoundRect({0, 0, 242, 22}, 10), Lighter(Hex(c), 0.3f), Darker(Hex(c), 0.2f));
    f.Fill(Shape::RoundRect({6, 3, 230, 6}, 3), Color::White(), 0.35f);
    sink.Png(d + "gauge_" + std::string(n), f);
  }
  Canvas pad(240, 240);
  Painter pm(pad);
  pm.Part(Shape::Circle({120, 120}, 110), Hex("1e1830").WithAlpha(0.55f), {.shade = 0.1f, .highlight = 0.1f});
  for (int i = 0; i < 4; ++i) {
    // One upward arrow is turned about the pad's centre in quarter turns, which keeps the four
    // arrows at equal distance from it.
    Shape arrow = Shape::Polygon({{120, 22}, {140, 48}, {100, 48}}).Rotated(i * 90.0f, {120, 120});
    pm.Part(arrow, Hex("d8d0e8").WithAlpha(0.8f), {.outline = 1.5f});
  }
  sink.Png(d + "movepad_base", pad);
  Canvas knob(100, 100);
  Painter(knob).Part(Shape::Circle({50, 50}, 40), Hex("e8e0f8"), {.gloss = true});
  sink.Png(d + "movepad_knob", knob);
  // Pressed-direction highlights in the order up, down, left, right.
  const char* dirs[4] = {"up", "down", "left", "right"};
  // Matched to dirs by index. Angles turn clockwise on the canvas, so 90 points right and 270
  // points left.
  const float angle[4] = {0, 180, 270, 90};
  for (int i = 0; i < 4; ++i) {
    Canvas a(240, 240);
    Painter pa(a);
    // The canvas has the pad's size and the triangle is slightly larger than the pad's own arrow
    // (tip at y 18 against 22), so the highlight covers that arrow when laid over the pad.
    pa.Glow(Shape::Polygon({{120, 18}, {146, 52}, {94, 52}}).Rotated(angle[i], {120, 120}),
            Hex("ffe080").WithAlpha(0.6f), 6);
    pa.Part(Shape::Polygon({{120, 18}, {146, 52}, {94, 52}}).Rotated(angle[i], {120, 120}), Hex("ffd24a"),
            {.outline = 2});
    sink.Png(d + "movepad_" + dirs[i], a);
  }
  sink.Png(d + "jump_button", Round("3a8ae8", 120, 1));
  sink.Png(d + "close_button", Round("d83a4a", 64, 2));
  Canvas slot(112, 112);
  Painter ps(slot);
  // The ring's opening is 88 by 88 with radius 14, which is also the size and rounding of the
  // cooldown shade below.
  ps.Part(Shape::RoundRect({4, 4, 104, 104}, 20).Subtract(Shape::RoundRect({12, 12, 88, 88}, 14)), kGold,
          {.outline = 2});
  slot.Fill(Shape::RoundRect({12, 12, 88, 88}, 14), Hex("120e1e"), 0.6f);
  sink.Png(d + "skill_slot", slot);
  Canvas cool(88, 88);
  cool.Fill(Shape::RoundRect({0, 0, 88, 88}, 14), Hex("000000"), 0.6f);
  sink.Png(d + "skill_cooldown", cool);
  Canvas dot(28, 28);
  Painter(dot).Part(Shape::Circle({14, 14}, 10), Hex("ff3040"), {.outline = 2, .gloss = true});
  sink.Png(d + "red_dot", dot);
  // The system log's expand and shrink buttons: a gold badge with a chevron down or up.
  for (int up = 0; up < 2; ++up) {
    Canvas b(56, 56);
    Painter pb(b);
    pb.Part(Shape::RoundRect({4, 4, 48, 48}, 12), kGold, {.outline = 2});
    // y0 is the height of the two outer ends and y1 that of the middle. With up = 0 the middle
    // sits lower, 34 against 22, and the chevron points down for "expand".
    const float y0 = up ? 34.0f : 22.0f, y1 = up ? 22.0f : 34.0f;
    b.Fill(Shape::Capsule({17, y0}, {28, y1}, 3.5f).Union(Shape::Capsule({28, y1}, {39, y0}, 3.5f)), Hex("2a1f3a"));
    sink.Png(d + (up ? "shrink" : "expand"), b);
  }
  for (int on = 0; on < 2; ++on) {
    Canvas t(96, 52);
    Painter pt(t);
    pt.Part(Shape::RoundRect({4, 6, 88, 40}, 20), on ? Hex("4ab84a") : Hex("5a5468"), {.shade = 0.2f});
    // The knob rests 22 px to either side of the track's centre at x 48.
    pt.Part(Shape::Circle({on ? 70.0f : 26.0f, 26}, 16), Hex("f8f4ff"), {.gloss = true});
    sink.Png(d + (on ? "toggle_on" : "toggle_off"), t);
  }
  Canvas check(56, 56);
  Painter pc(check);
  pc.Part(Shape::RoundRect({4, 4, 48, 48}, 10), Hex("2a2036"));
  sink.Png(d + "checkbox", check);
  Canvas mark(56, 56);
  Painter(mark).Part(
      Shape::Curve({14, 28}, {22, 40}, {28, 42}, 4, 4).Union(Shape::Curve({26, 42}, {36, 24}, {46, 12}, 4, 3)),
      Hex("ffd24a"), {.outline = 2});
  sink.Png(d + "checkmark", mark);
  Canvas track(256, 24);
  Painter(track).Part(Shape::RoundRect({3, 4, 250, 16}, 8), Hex("2a2036"), {.outline = 2, .shade = 0.1f});
  sink.Png(d + "slider_track", track);
  // Same size and radius as the track's body, 250 by 16 with radius 8, so a full slider covers it
  // exactly.
  Canvas fill(250, 16);
  Painter(fill).Gradient(Shape::RoundRect({0, 0, 250, 16}, 8), Hex("ffe07a"), Hex("e8a030"));
  sink.Png(d + "slider_fill", fill);
  Canvas handle(48, 48);
  Painter(handle).Part(Shape::Circle({24, 24}, 18), Hex("f8f4ff"), {.gloss = true});
  sink.Png(d + "slider_handle", handle);
  Canvas lock(64, 64);
  Painter pl(lock);
  // The shackle goes first so that the lock body, which starts at y 28, hides its lower ends.
  pl.Part(Shape::Capsule({20, 30}, {20, 18}, 4)
              .Union(Shape::Capsule({44, 30}, {44, 18}, 4))
              .Union(Shape::Curve({20, 18}, {32, 0}, {44, 18}, 4, 4)),
          Hex("b0b0c0"));
  pl.Part(Shape::RoundRect({12, 28, 40, 30}, 6), Hex("e8b84a"), {.gloss = true});
  sink.Png(d + "lock", lock);
  Canvas hard(48, 48);
  Painter ph(hard);
  ph.Part(Shape::Circle({24, 26}, 18), Hex("7a1a2a"));
  ph.Part(Shape::Curve({16, 20}, {10, 10}, {12, 2}, 4, 1), Hex("f0e8d8"), {.outline = 1.5f});
  ph.Part(Shape::Curve({32, 20}, {38, 10}, {36, 2}, 4, 1), Hex("f0e8d8"), {.outline = 1.5f});
  sink.Png(d + "hard_monster", hard);
  Canvas crit(64, 64);
  Painter(crit).Part(Shape::Star({32, 32}, 8, 28, 12), Hex("ff9a1a"), {.outline = 2, .gloss = true});
  sink.Png(d + "critical_mark", crit);
  Canvas shadow(128, 40);
  Painter(shadow).GroundShadow({64, 20}, {58, 16}, 0.45f);
  sink.Png(d + "shadow", shadow);
  // A soft shade to lay behind a title: darkest in the middle, thinning out to nothing at every
  // edge, so stretched over a sky it shows no rim.
  Canvas shade(640, 160);
  shade.Fill(Shape::RoundRect({0, 0, 640, 160}, 0), [](Vec2 p) {
    // Dividing by half the width and half the height turns the distance into an ellipse that
    // reaches 1 at the middle of each edge.
    const float dx = (p.x - 320.0f) / 320.0f;
    const float dy = (p.y - 80.0f) / 80.0f;
    // Full strength up to distance 0.3, then down to zero at 1. The clamp matters in the corners:
    // there the distance is about 1.41, and the negative value would be squared below into a dark
    // patch.
    const float fall = mathf::Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.7f);
    // Smooth easing, so neither end of the fade shows a crease. At distance 0.65 fall is 0.5 and
    // the alpha is 0.25 * 2 = 0.5.
    return Hex("08030f").WithAlpha(fall * fall * (3 - 2 * fall));
  });
  sink.Png(d + "title_shade", shade);
}

}  // namespace mageborn::engine::art
