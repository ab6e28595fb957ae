/*
 * Paints shapes as stacked canvas fills, where later fills cover earlier ones. Part builds a lit
 * solid from outline, gradient body, crescents and gloss; the other methods need only one or two
 * fills.
 */
#include "engine/art/Painter.h"

#include <algorithm>

namespace mageborn::engine::art {
namespace {
// Light comes from the upper left, as in the rest of the game's art.
constexpr Vec2 kLight{-0.55f, -0.83f};
}  // namespace

void Painter::Part(const Shape& s, Color base, const PartStyle& st) {
  if (st.outlined) canvas_.Fill(s.Grow(st.outline), OutlineOf(base).WithAlpha(base.a));
  float top = s.bounds.y, h = std::max(1.0f, s.bounds.height);
  Color hi = Lighter(base, 0.10f), lo = Darker(base, 0.08f);
  canvas_.Fill(s, [=](Vec2 p) { return Mix(hi, lo, mathf::Clamp01((p.y - top) / h)); });
  // The smaller side sets the crescent offset, at least 1.5: a 40 by 20 part at depth 0.16 gives
  // 3.2.
  float k = std::max(1.5f, std::min(s.bounds.width, s.bounds.height) * st.depth);
  // Subtracting a copy moved towards the light leaves a crescent on the lower right.
  if (st.shade > 0) canvas_.Fill(s.Subtract(s.Moved(kLight * k)), Darker(base, st.shade), 0.9f);
  if (st.highlight > 0) {
    // The opposite move leaves the upper left edge, inset by 0.8 to stay off the rim.
    Shape crescent = s.Subtract(s.Moved(kLight * (-k * 0.55f))).Intersect(s.Grow(-0.8f));
    canvas_.Fill(crescent, Lighter(base, st.highlight), 0.75f);
  }
  if (st.gloss) {
    const Rect& b = s.bounds;
    Shape spot = Shape::Ellipse({b.x + b.width * 0.3f, b.y + b.height * 0.27f}, {b.width * 0.11f, b.height * 0.07f});
    canvas_.Fill(spot.Intersect(s), Color::White(), 0.7f);
  }
}

void Painter::Flat(const Shape& s, Color c, float outline) {
  if (outline > 0) canvas_.Fill(s.Grow(outline), OutlineOf(c));
  canvas_.Fill(s, c);
}

void Painter::GroundShadow(Vec2 center, Vec2 radii, float opacity) {
  canvas_.Fill(Shape::Ellipse(center, radii), Hex("140a1e"), opacity, std::min(radii.x, radii.y) * 0.9f);
}

void Painter::Glow(const Shape& s, Color c, float softness) { canvas_.Fill(s.Grow(softness), c, c.a, softness * 2); }

void Painter::Gradient(const Shape& s, Color top, Color bottom, float opacity) {
  // The floor of 1 prevents a division by zero when the shape has no height.
  float y0 = s.bounds.y, h = std::max(1.0f, s.bounds.height);
  canvas_.Fill(
      s, [=](Vec2 p) { return Mix(top, bottom, mathf::Clamp01((p.y - y0) / h)); }, opacity);
}

}  // namespace mageborn::engine::art
