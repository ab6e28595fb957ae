#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Signal.h"

namespace mageborn::engine {

class BoxCollider2D;
class Rigidbody2D;
class SkeletonPlayer;

// Walks back and forth on its rigid body, turning at walls and at its patrol ends, and jumps
// every so often. Platforms are stood on from above only: the body's collider turns into a
// trigger while it rises or is still inside one, the way the player drops through platforms.
class Wanderer : public Component {
 public:
  float speed = 2.5f;
  float patrolMin = -1e9f;
  float patrolMax = 1e9f;
  float jumpSpeed = 12.0f;
  float jumpInterval = 0;  // seconds between jumps; 0 never jumps
  // Jumps when a platform lies ahead within a jump's reach, so it climbs the stage.
  bool climbsPlatforms = false;
  float jumpReach = 2.8f;
  // Short hops all the time (a slime) instead of walking.
  bool hopping = false;
  // Pass up through platforms and land on them (the mage); off keeps the body solid, which a
  // walker that must turn at walls needs while it is in the air.
  bool oneWayPlatforms = true;

  bool grounded() const { return grounded_; }
  int direction() const { return direction_; }
  Signal<> onWallBounce;

  void OnCollisionEnter2D(const Collision2D& collision) override;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  Rigidbody2D* body_ = nullptr;
  BoxCollider2D* box_ = nullptr;
  SkeletonPlayer* player_ = nullptr;
  int direction_ = 1;
  bool grounded_ = false;
  float jumpTimer_ = 0;
};

}  // namespace mageborn::engine
