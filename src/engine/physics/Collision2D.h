#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;
  // Points from the other collider towards the receiver's.
  Vec2 normal;
  // Negative while the shapes overlap.
  float separation = 0.0f;
};

// What a component learns about a solid contact. "Other" is the collider the receiver touched.
struct Collision2D {
  Collider2D* collider = nullptr;     // the other collider
  Collider2D* ownCollider = nullptr;  // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;   // the other collider's body, or null for a static one
  // Other's velocity minus the receiver's, taken when the contact began (before the solver
  // stopped them); for an exit, the velocities at that moment.
  Vec2 relativeVelocity;
  // Empty on exit.
  std::vector<ContactPoint2D> contacts;

  GameObject& gameObject() const;
  // The first contact's normal, or zero when there is none.
  Vec2 normal() const { return contacts.empty() ? Vec2{} : contacts.front().normal; }
};

}  // namespace mageborn::engine
