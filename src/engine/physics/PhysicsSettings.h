#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace mageborn::engine {

// Project-wide physics settings: layer names, the layer collision matrix, default gravity and
// query behaviour. One instance for the process, like a project settings file; worlds read it
// on every step, so a change applies to every scene at once.
class PhysicsSettings {
 public:
  // Earth gravity times 3: the game's jump impulses (17 and 27 on a body of mass 1) were tuned
  // for a heavy, snappy fall, and at 1 g a first jump would rise about 15 m.
  static constexpr float kGravityFactor = 3.0f;
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f * kGravityFactor};

  static PhysicsSettings& Global();

  // Back to the project defaults (tests call this between cases).
  void Reset();

  const std::string& LayerName(int layer) const;
  // False for a layer outside 0..31; layer 0 keeps the name "Default".
  bool SetLayerName(int layer, std::string name);

  // Symmetric: ignoring (a, b) also ignores (b, a).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }
  // The layers that layer collides with.
  uint32_t CollisionMask(int layer) const;
  // Rises on every matrix change so worlds can refilter existing contacts.
  uint64_t matrixVersion() const { return matrixVersion_; }

  Vec2 gravity() const { return gravity_; }
  // New worlds start with this gravity; PhysicsWorld::SetGravity changes one world.
  void SetGravity(Vec2 g) { gravity_ = g; }

  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool v) { queriesHitTriggers_ = v; }
  // Whether ray and shape casts report colliders that contain their start (at distance 0).
  bool queriesStartInColliders() const { return queriesStartInColliders_; }
  void SetQueriesStartInColliders(bool v) { queriesStartInColliders_ = v; }

  int velocityIterations() const { return velocityIterations_; }
  int positionIterations() const { return positionIterations_; }
  void SetSolverIterations(int velocity, int position);

 private:
  PhysicsSettings() { Reset(); }

  std::array<std::string, 32> names_;
  std::array<uint32_t, 32> matrix_{};
  uint64_t matrixVersion_ = 0;
  Vec2 gravity_ = kDefaultGravity;
  bool queriesHitTriggers_ = true;
  bool queriesStartInColliders_ = true;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
};

}  // namespace mageborn::engine
