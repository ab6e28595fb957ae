#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace mageborn::engine {

class PhysicsWorld;
class Rigidbody2D;

namespace detail {
struct ShapeList;
struct ShapeFrame;
}  // namespace detail

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// A shape on its object. It joins the Rigidbody2D on its object or the nearest parent; without
// one it is a static body of its own that follows its transform. Sizes respect the object's
// scale. Switching isTrigger takes effect on the next step.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D material);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }

  // Null for a collider that is a static body of its own.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // World-space bounds of the shape as the world last placed it; empty when not in a world.
  Rect bounds() const;
  bool OverlapPoint(Vec2 point) const;
  // Whether the world saw the two touching at the end of the last step.
  bool IsTouching(const Collider2D& other) const;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // Shape parameters changed; rebuilds the fixtures if the collider is in a world.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // Appends the shapes in the body's frame.
  virtual void BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const = 0;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool ownsBody_ = false;
  int layer_ = 0;
  // Given by the world as the collider joins it; orders its pairs.
  uint64_t serial_ = 0;
  uint64_t syncedVersion_ = 0;
  // Pose relative to the body and scale the fixtures were built with.
  Vec2 builtOffset_;
  float builtAngle_ = 0.0f;
  Vec2 builtScale_{1, 1};

  Vec2 offset_;
  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
};

}  // namespace mageborn::engine
