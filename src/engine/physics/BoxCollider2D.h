#pragma once

#include "engine/physics/Collider2D.h"

namespace mageborn::engine {

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  // Rounds the corners; the box grows by this much on every side.
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 private:
  void BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const override;

  Vec2 size_;
  float edgeRadius_ = 0.0f;
};

}  // namespace mageborn::engine
