/*
 * Computes the visible share of a rect, as a smaller rect for linear fills or as a fan of points
 * for radial ones. Radial angles are taken on a unit square, counter-clockwise from +x, and each
 * point is then stretched to the rect.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine {

Rect FillGeometry::Linear(const Rect& r, Method method, Origin origin, float amount) {
  const float t = mathf::Clamp01(amount);
  Rect out = r;
  if (method == Method::Vertical) {
    out.height = r.height * t;
    // The lower edge moves up to keep the top fixed: y 0 and height 100 at 0.25 give y 75 and
    // height 25.
    if (origin == Origin::Top) out.y = r.yMax() - out.height;
  } else {
    out.width = r.width * t;
    if (origin == Origin::Right) out.x = r.xMax() - out.width;
  }
  return out;
}

namespace {
// A point on the boundary of the square [-1,1]^2 in the direction of angle (degrees, CCW from +x).
Vec2 SquarePoint(float degrees) {
  const float a = degrees * mathf::kDeg2Rad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // Scales the larger component to 1, so 45 degrees gives (1, 1). That component is at least about
  // 0.7, so the division is well defined.
  const float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return {c * k, s * k};
}
}  // namespace

std::vector<Vec2> FillGeometry::Radial(const Rect& r, Origin origin, bool clockwise, float amount) {
  const float t = mathf::Clamp01(amount);
  const Vec2 center = r.center();
  const Vec2 half{r.width * 0.5f, r.height * 0.5f};
  auto map = [&](Vec2 p) { return Vec2{center.x + p.x * half.x, center.y + p.y * half.y}; };
  if (t <= 0) return {};
  if (t >= 1) return {map({-1, -1}), map({1, -1}), map({1, 1}), map({-1, 1})};

  float start = 90;
  switch (origin) {
    case Origin::Right:
      start = 0;
      break;
    case Origin::Top:
      start = 90;
      break;
    case Origin::Left:
      start = 180;
      break;
    case Origin::Bottom:
      start = 270;
      break;
  }
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = t * 360.0f;
  std::vector<Vec2> points{center, map(SquarePoint(start))};
  // Corners sit at 45 + 90k degrees; add each one the sweep passes, nearest first.
  float cornerAngle = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
  if (std::fabs(cornerAngle - start) < 1e-4f) cornerAngle += dir * 90.0f;
  float travelled = std::fabs(cornerAngle - start);
  // Top, clockwise, 0.25: the sweep is 90 and the corner at 45 degrees is passed after 45. The
  // next would need 135, so the fan is centre, top, corner, right.
  while (travelled < sweep - 1e-4f) {
    points.push_back(map(SquarePoint(cornerAngle)));
    cornerAngle += dir * 90.0f;
    travelled += 90.0f;
  }
  points.push_back(map(SquarePoint(start + dir * sweep)));
  return points;
}

std::vector<int> FillGeometry::FanIndices(size_t count) {
  std::vector<int> out;
  // Four points give 0 1 2 and 0 2 3; fewer than three give nothing. Writing i + 1 < count avoids
  // the wrap that count - 1 has at zero.
  for (size_t i = 1; i + 1 < count; ++i) {
    out.push_back(0);
    out.push_back(static_cast<int>(i));
    out.push_back(static_cast<int>(i + 1));
  }
  return out;
}

}  // namespace mageborn::engine
