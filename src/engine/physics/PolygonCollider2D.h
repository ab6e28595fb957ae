#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace mageborn::engine {

// A closed outline in the object's local space, either winding. A convex outline of up to 8
// points is one shape; a concave (or longer) one is cut into triangles, so it must not cross
// itself.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 private:
  void BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const override;

  std::vector<Vec2> points_;
};

}  // namespace mageborn::engine
