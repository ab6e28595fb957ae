/*
 * Turns a size, an offset and an optional edge radius into one convex polygon in the body's frame.
 * Changing the size or radius rebuilds the fixtures through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const {
  // Half extents: a size of (2, 1) puts the corners at 1 and 0.5 either side of the offset.
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  std::vector<b2Vec2> corners{frame.ToBody(o + Vec2{-h.x, -h.y}), frame.ToBody(o + Vec2{h.x, -h.y}),
                              frame.ToBody(o + Vec2{h.x, h.y}), frame.ToBody(o + Vec2{-h.x, h.y})};
  detail::AddConvexPolygon(out, corners, edgeRadius_ > 0 ? frame.ScaleLength(edgeRadius_) : b2_polygonRadius);
}

}  // namespace mageborn::engine
