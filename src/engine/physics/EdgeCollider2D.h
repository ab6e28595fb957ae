#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace mageborn::engine {

// An open chain of segments, solid from both sides (floors, slopes, walls of a map).
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 private:
  void BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const override;

  std::vector<Vec2> points_;
  float edgeRadius_ = 0.0f;
};

}  // namespace mageborn::engine
