/*
 * Connects a collider component to the physics world: enabling adds it, disabling or destroying
 * removes it, and a null world_ marks one that is in no world. Offset and shape edits rebuild the
 * fixtures, while trigger and material edits change the existing ones in place. Queries read the
 * live fixtures, so they reflect the pose the world last gave the body.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

using detail::FromB2;
using detail::ToB2;

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

Collider2D::~Collider2D() {
  if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() { scene().System<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (world_ != nullptr) world_->RemoveCollider(*this);
}

void Collider2D::FixedUpdate() {
  // A surviving object whose old scene (and world) went away joins its new scene's world.
  if (world_ == nullptr) OnEnable();
}

// Outside a world the new values are just kept, and BuildShapes reads them when fixtures are next
// built.
void Collider2D::ShapeChanged() {
  if (world_ == nullptr) return;
  world_->DestroyFixtures(*this);
  world_->BuildFixtures(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
  // Bodies resting on this one sleep; they must notice the floor is gone.
  if (world_ != nullptr) world_->WakeTouching(*this);
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
  material_ = material;
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
  }
  if (body_ == nullptr) return;
  // Contacts mix the two materials when they begin; refresh the ones already there.
  for (b2ContactEdge* e = body_->GetContactList(); e != nullptr; e = e->next) {
    b2Contact* c = e->contact;
    // The body's list also holds contacts of other colliders sharing that body, so contacts not
    // involving this one are skipped.
    if (detail::ColliderOf(c->GetFixtureA()) == this || detail::ColliderOf(c->GetFixtureB()) == this) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
}

Rect Collider2D::bounds() const {
  // Without fixtures the result is a zero-sized rectangle at the object's position.
  if (fixtures_.empty()) {
    Vec2 p = transform().position();
    return {p.x, p.y, 0, 0};
  }
  b2AABB box;
  // The box starts inside out, so the first Combine replaces both corners with real bounds.
  box.lowerBound.Set(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  box.upperBound = -box.lowerBound;
  for (const b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB a;
      shape->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      box.Combine(a);
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  // The null test matters because two colliders outside a world would otherwise compare as sharing
  // one.
  return world_ != nullptr && other.world_ == world_ &&
         world_->impl_->pairs.contains(PhysicsWorld::Impl::KeyOf(*this, other));
}

}  // namespace mageborn::engine
