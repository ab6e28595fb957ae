#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine::art {

// A 2D shape as a signed distance in pixels (negative inside), with the box it can cover.
// Distances give anti-aliasing, outlines and soft edges from one description.
struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;

  float operator()(Vec2 p) const { return distance(p); }

  static Shape Circle(Vec2 c, float r);
  static Shape Ellipse(Vec2 c, Vec2 radii);
  static Shape RoundRect(Rect r, float radius);
  static Shape Polygon(std::vector<Vec2> points);
  static Shape Capsule(Vec2 a, Vec2 b, float radius);
  // A thick quadratic curve from a to c bent towards b, tapering from r0 to r1.
  static Shape Curve(Vec2 a, Vec2 b, Vec2 c, float r0, float r1);
  // A star with n points, outer and inner radius, rotated by `rotation` degrees.
  static Shape Star(Vec2 c, int n, float outer, float inner, float rotation = -90);

  Shape Union(const Shape& o) const;
  Shape Intersect(const Shape& o) const;
  Shape Subtract(const Shape& o) const;
  Shape Grow(float by) const;  // positive = fatter
  Shape Moved(Vec2 by) const;
  // Rotated by degrees about a point (y down, so positive turns clockwise on screen).
  Shape Rotated(float degrees, Vec2 about) const;
};

}  // namespace mageborn::engine::art
