#pragma once

// Private to the physics module: the only header that includes Box2D.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/box2d.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace mageborn::engine {

class Collider2D;
class Rigidbody2D;

namespace detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) {
  // GetUserData has no const overload in 2.4.
  b2Fixture* mutableFixture = const_cast<b2Fixture*>(f);
  return reinterpret_cast<Collider2D*>(mutableFixture->GetUserData().pointer);
}

struct ShapeList {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  std::vector<b2EdgeShape> edges;
};

// Maps a point in the collider object's local space (offset included by the caller) into the
// body's frame, so scale, rotation and parenting all land in the fixture shapes.
struct ShapeFrame {
  const Transform* collider = nullptr;
  b2Transform body;  // the body's world pose
  Vec2 lossyScale{1, 1};

  b2Vec2 ToBody(Vec2 local) const { return b2MulT(body, ToB2(collider->TransformPoint(local))); }
  // Circles stay round: the larger scale axis wins, as designers expect of a uniform-ish scale.
  float ScaleLength(float length) const { return length * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.y)); }
};

// Returns false for points too degenerate for a solid polygon.
bool AddConvexPolygon(ShapeList& out, const std::vector<b2Vec2>& points, float radius);
// Convex points become one polygon (if they fit), anything else a set of triangles.
void AddPolygon(ShapeList& out, std::vector<b2Vec2> points, float radius);

// Two colliders by their join serials, lower first. Serials, not addresses: which side hears
// first and the order of exits must not follow where the heap put the colliders.
struct PairKey {
  uint64_t lo;
  uint64_t hi;
  bool operator==(const PairKey&) const = default;
  auto operator<=>(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<uint64_t>()(k.lo * 0x9e3779b97f4a7c15ull ^ (k.hi + (k.lo << 6) + (k.lo >> 2)));
  }
};

struct PairState {
  Ref<Collider2D> lo;
  Ref<Collider2D> hi;
  bool trigger = false;
  // Set once both sides were told of the start; only then do they hear of the end.
  bool announced = false;
  uint64_t seenStep = 0;  // the last step this pair was touching
};

}  // namespace detail

struct PhysicsWorld::Impl : b2ContactFilter, b2ContactListener {
  explicit Impl(Vec2 gravity) : world(detail::ToB2(gravity)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  static detail::PairKey KeyOf(const Collider2D& a, const Collider2D& b);

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  b2World world;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::unordered_map<detail::PairKey, detail::PairState, detail::PairKeyHash> pairs;
  // Velocities when a contact began, before the solver stopped the bodies.
  std::unordered_map<const b2Contact*, std::pair<b2Vec2, b2Vec2>> impactVelocity;
  uint64_t lastSerial = 0;  // of the collider that joined last
  uint64_t matrixVersion = 0;
  uint64_t contactStep = 0;
  float lastDt = 1.0f / 60.0f;
};

}  // namespace mageborn::engine
