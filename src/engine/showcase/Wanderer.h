#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Signal.h"

namespace mageborn::engine {

class SkeletonPlayer;

// The showcase's little stage: platforms stood on from above, walls that turn walkers back.
struct ShowcaseStage {
  std::vector<Rect> platforms;  // world units; only the top is solid, so jumps pass up through
  std::vector<Rect> walls;
  float gravity = -28.0f;
};

// Walks back and forth under gravity, turning at walls and at its patrol ends, and jumps every
// so often. Enough motion to show the drawing, animation and camera working together.
class Wanderer : public Component {
 public:
  Wanderer(std::shared_ptr<const ShowcaseStage> stage, Vec2 halfSize) : stage_(std::move(stage)), half_(halfSize) {}

  float speed = 2.5f;
  float patrolMin = -1e9f;
  float patrolMax = 1e9f;
  float jumpSpeed = 12.0f;
  float jumpInterval = 0;  // seconds between jumps; 0 never jumps
  // Bounce: turn around on touching a wall (the monster); otherwise stop and turn (the mage).
  bool hopping = false;

  Vec2 velocity() const { return velocity_; }
  bool grounded() const { return grounded_; }
  int direction() const { return direction_; }
  Signal<> onWallBounce;

 protected:
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void Animate();

  std::shared_ptr<const ShowcaseStage> stage_;
  Vec2 half_;
  Vec2 velocity_;
  int direction_ = 1;
  bool grounded_ = false;
  float jumpTimer_ = 0;
  SkeletonPlayer* player_ = nullptr;
};

}  // namespace mageborn::engine
