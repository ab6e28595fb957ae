#pragma once

#include <memory>
#include <string>

#include "game/framework/SingletonComponent.h"

namespace mageborn {

namespace engine {
class AnimationState;
class Skeleton;
}  // namespace engine

enum class AnimState { idle = 0, run = 1, attack = 2 };

// The character's animation: idle, walk, and an attack that holds for 0.3 seconds so movement
// cannot replace it mid-swing.
class PlayerViewController : public SingletonComponent<PlayerViewController> {
 public:
  static constexpr float attackHold = 0.3f;

  PlayerViewController();
  ~PlayerViewController() override;

  std::string CurrentAnimation;

  void SetCurrentAnimation(AnimState state);
  void SetAnimation(const std::string& name);
  bool attackHoldRunning() const { return attackHold_; }
  // The skeleton this view animates (given by the costume view); null draws nothing.
  void SetSkeleton(std::shared_ptr<engine::Skeleton> skeleton);

 protected:
  void Update() override;

 private:
  engine::Routine AttackHoldRoutine();
  bool attackHold_ = false;
  std::shared_ptr<engine::Skeleton> skeleton_;
  std::unique_ptr<engine::AnimationState> state_;
};

}  // namespace mageborn
