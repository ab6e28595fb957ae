/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists.
 * Most setters store first and forward second, so they also work before OnEnable has asked the
 * scene's PhysicsWorld for the body. Disabling keeps the body, while destruction moves the
 * colliders off it and then releases it. Angles are degrees here and radians in Box2D, converted
 * at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

using detail::FromB2;
using detail::ToB2;

namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

b2Body* Rigidbody2D::EnsureBody() {
  if (body_ != nullptr) return body_;
  scene().System<PhysicsWorld>().AddBody(*this);
  return body_;
}

void Rigidbody2D::ReleaseBody() {
  if (world_ != nullptr) world_->RemoveBody(*this);
}

// The order matters: RefreshEnabled does nothing without a body, and world_ is used unchecked, so
// AddBody must have set it by then.
void Rigidbody2D::OnEnable() {
  EnsureBody();
  RefreshEnabled();
  world_->RebindColliders(*this, false);
}

void Rigidbody2D::OnDisable() { RefreshEnabled(); }

void Rigidbody2D::OnDestroy() {
  if (world_ == nullptr) return;
  // Colliders leave first, since Box2D destroys a body's fixtures along with the body.
  world_->RebindColliders(*this, true);
  ReleaseBody();
}

void Rigidbody2D::FixedUpdate() {
  // A surviving object whose old scene (and world) went away joins its new scene's world.
  if (world_ == nullptr) OnEnable();
}

void Rigidbody2D::RefreshEnabled() {
  if (body_ != nullptr) body_->SetEnabled(simulated_ && isActiveAndEnabled());
}

// Box2D derives mass from fixture density; this puts the fixed mass_ in its place and must run
// again whenever Box2D recomputes it.
void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (md.mass > 0.0f) {
    // Inertia is proportional to mass, so it scales by the same ratio: fixtures giving mass 4 and
    // inertia 2 end with inertia 0.5 when mass_ is 1.
    md.I *= mass_ / md.mass;
  } else {
    // Without mass from fixtures there is no shape to scale from, so a small positive inertia lets
    // torque still turn the body.
    md.center.SetZero();
    md.I = mass_ * 0.1f;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (body_ == nullptr) return;
  body_->SetType(ToB2Type(type));
  // Changing the type makes Box2D recompute mass from the fixtures, so the fixed mass has to be
  // put back.
  ApplyMass();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_ != nullptr) body_->SetLinearVelocity(ToB2(v));
  // A move in progress must not put the old velocity back over this one.
  velocityBeforeMove_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
  angularVelocityBeforeMove_ = degreesPerSecond;
}

// Ignored unless the type is Dynamic. With a body, both modes wake it if it sleeps.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) return;
  if (body_ == nullptr) {
    // Before the body exists only an impulse has a meaning: it is a velocity change.
    if (mode == ForceMode2D::Impulse && mass_ > 0) velocity_ += force / mass_;
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body_->ApplyForceToCenter(ToB2(force), true);
  }
}

// Unlike AddForce, nothing is stored before the body exists, not even an impulse.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (body_ == nullptr || type_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    body_->ApplyAngularImpulse(torque, true);
  } else {
    body_->ApplyTorque(torque, true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) {
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated, so it would hang where it is until something else woke
    // it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // The floor keeps the mass positive, as Box2D replaces a mass of zero or less with 1.
  mass_ = std::max(1e-4f, mass);
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_ != nullptr) {
    body_->SetFixedRotation(freeze);
    // Box2D resets the mass data when this flag changes, which would lose the fixed mass.
    ApplyMass();
  }
}

void Rigidbody2D::SetDrag(float linearDrag) {
  drag_ = std::max(0.0f, linearDrag);
  if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetContinuous(bool on) {
  continuous_ = on;
  if (body_ != nullptr) body_->SetBullet(on);
}

// Only records the target; the body does not move here, and a later call overwrites a target still
// waiting.
void Rigidbody2D::MovePosition(Vec2 position) { movePosition_ = position; }

void Rigidbody2D::MoveRotation(float degrees) { moveRotation_ = degrees; }

// A transform moved since the last step is where the body is about to jump, so it wins.
Vec2 Rigidbody2D::position() const {
  if (body_ == nullptr || transform().version() != syncedVersion_) return transform().position();
  return FromB2(body_->GetPosition());
}

// Follows the same version rule as position(), so the two agree on which pose they report.
float Rigidbody2D::rotation() const {
  if (body_ == nullptr || transform().version() != syncedVersion_) return transform().rotation();
  return body_->GetAngle() * mathf::kRad2Deg;
}

bool Rigidbody2D::IsSleeping() const { return body_ != nullptr && !body_->IsAwake(); }

void Rigidbody2D::Sleep() {
  // Box2D also clears velocity and pending forces when a body is put to sleep, so velocity() then
  // reads zero.
  if (body_ != nullptr) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_ != nullptr) body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  RefreshEnabled();
}

}  // namespace mageborn::engine
