/*
 * A collider described by a radius in the object's own units; the frame scales it when the shape
 * is built, so radius() returns the unscaled value.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace mageborn::engine {

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  void BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const override;

  float radius_;
};

}  // namespace mageborn::engine
