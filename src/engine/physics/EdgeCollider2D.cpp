/*
 * Turns a list of points into separate Box2D edge shapes, one for each pair of neighbours.
 * Changing the points or radius rebuilds the fixtures.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const {
  // Separate two-sided segments: Box2D's chains collide from one side only.
  for (size_t i = 1; i < points_.size(); ++i) {
    b2Vec2 a = frame.ToBody(offset() + points_[i - 1]);
    b2Vec2 b = frame.ToBody(offset() + points_[i]);
    // Neighbours that nearly coincide, measured after scaling, form no segment. Comparing squared
    // lengths avoids a square root.
    if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    edge.m_radius = edgeRadius_ > 0 ? frame.ScaleLength(edgeRadius_) : b2_polygonRadius;
    out.edges.push_back(edge);
  }
}

}  // namespace mageborn::engine
