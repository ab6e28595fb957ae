#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace mageborn::engine {

class Collider2D;
class Rigidbody2D;

// The scene's physics: one world per scene, created on first use by Scene::System. Each fixed
// step it pushes moved transforms into their bodies, steps, pulls bodies back into transforms,
// then tells components about contacts that began, ended or (for triggers) went on. Game code
// never runs inside the solver: callbacks come after the step, so they may destroy, deactivate
// or move anything. Their order follows the order colliders joined the world, never where they
// lie in memory, so a fight plays the same however the heap is laid out.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // Before render-side systems that read transforms.
  int order() const override { return -100; }
  void OnFixedStep(float dt) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // Rays: the first hit, or every hit nearest first (one per collider).
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                       uint32_t layerMask = LayerMask::kEverything,
                       QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                       uint32_t layerMask = LayerMask::kEverything,
                                       QueryTriggers triggers = QueryTriggers::UseSettings) const;
  // A box (centre, full size, degrees) swept along direction; hits nearest first, those
  // overlapping at the start at distance 0.
  RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kUnlimited,
                       uint32_t layerMask = LayerMask::kEverything,
                       QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kUnlimited,
                                       uint32_t layerMask = LayerMask::kEverything,
                                       QueryTriggers triggers = QueryTriggers::UseSettings) const;
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kUnlimited,
                          uint32_t layerMask = LayerMask::kEverything,
                          QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance = kUnlimited,
                                          uint32_t layerMask = LayerMask::kEverything,
                                          QueryTriggers triggers = QueryTriggers::UseSettings) const;

  // Overlaps: one collider (the first found) or every collider, each once.
  Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = LayerMask::kEverything,
                            QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = LayerMask::kEverything,
                                            QueryTriggers triggers = QueryTriggers::UseSettings) const;
  Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = LayerMask::kEverything,
                         QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                         uint32_t layerMask = LayerMask::kEverything,
                                         QueryTriggers triggers = QueryTriggers::UseSettings) const;
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kEverything,
                           QueryTriggers triggers = QueryTriggers::UseSettings) const;
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = LayerMask::kEverything,
                                           QueryTriggers triggers = QueryTriggers::UseSettings) const;

  size_t bodyCount() const;
  size_t contactCount() const;

  // Casts longer than this are cut to it.
  static constexpr float kUnlimited = 1.0e5f;

  struct Impl;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  // Colliders under the body's object join it (or leave a body that is going away).
  void RebindColliders(Rigidbody2D& body, bool leaving);
  // Joins the nearest body up the hierarchy, passing over one that is going away.
  void BuildFixtures(Collider2D& collider, const Rigidbody2D* leaving = nullptr);
  void DestroyFixtures(Collider2D& collider);
  void WakeTouching(Collider2D& collider);
  void SyncBeforeStep(float dt);
  void SyncAfterStep();
  void DispatchContacts();

  std::unique_ptr<Impl> impl_;
};

}  // namespace mageborn::engine
