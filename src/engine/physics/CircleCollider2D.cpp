/*
 * Supplies one circle shape, rebuilt through ShapeChanged when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::max(0.0f, radius);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const {
  const float r = frame.ScaleLength(radius_);
  // A circle no larger than Box2D's slop adds no shape, so the collider has nothing to touch.
  if (r <= b2_linearSlop) return;
  b2CircleShape circle;
  circle.m_p = frame.ToBody(offset());
  circle.m_radius = r;
  out.circles.push_back(circle);
}

}  // namespace mageborn::engine
