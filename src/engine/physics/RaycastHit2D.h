#pragma once

#include "engine/core/Math.h"

namespace mageborn::engine {

class Collider2D;
class Rigidbody2D;

// One result of a ray or shape cast. False when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  // Where a cast shape's centre was at the hit; the point itself for a ray.
  Vec2 centroid;
  float distance = 0.0f;
  // Distance over the cast length, 0..1.
  float fraction = 0.0f;

  explicit operator bool() const { return collider != nullptr; }
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { UseSettings, Ignore, Collide };

}  // namespace mageborn::engine
