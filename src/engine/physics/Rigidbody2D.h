#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace mageborn::engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Puts its object (and the colliders on it and its children) under the physics world's control.
// After each step the transform follows the body; a transform moved by game code teleports it.
// Properties set before the body exists are kept and applied when it is made.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Fixed mass, whatever the colliders' size (1 by default).
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  float drag() const { return drag_; }
  void SetDrag(float linearDrag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Swept collision against other moving bodies, for fast projectiles.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);

  // Moves the body to the position over the next step, pushing what it meets; for kinematic
  // movers. The velocity it had comes back after that step.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  Vec2 position() const;
  float rotation() const;

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  // A body that is not simulated keeps its state but neither moves nor touches anything.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  // Makes the body in the scene's world if it is not there yet.
  b2Body* EnsureBody();
  void ReleaseBody();
  void ApplyMass();
  void RefreshEnabled();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
  bool simulated_ = true;
  uint64_t syncedVersion_ = 0;
  std::optional<Vec2> movePosition_;
  std::optional<float> moveRotation_;
  Vec2 velocityBeforeMove_;
  float angularVelocityBeforeMove_ = 0.0f;
  bool moving_ = false;
};

}  // namespace mageborn::engine
