/*
 * Plays the mage's animations by name and poses the skeleton each frame. Requests go through
 * SetAnimation, which an attack locks until AttackHoldRoutine releases it, while Update advances
 * the state and applies it. SetSkeleton can swap the model at any point.
 */
#include "game/battle/player/PlayerViewController.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace mageborn {

PlayerViewController::PlayerViewController() : SingletonComponent(false) {}
PlayerViewController::~PlayerViewController() = default;

void PlayerViewController::SetCurrentAnimation(AnimState state) {
  switch (state) {
    case AnimState::idle:
      SetAnimation("Idle");
      break;
    case AnimState::run:
      SetAnimation("walk");
      break;
    case AnimState::attack:
      SetAnimation("attack");
      break;
  }
}

void PlayerViewController::SetAnimation(const std::string& name) {
  if (attackHold_) return;
  // Repeating idle or walk must not restart the clip, or a caller asking every frame would freeze
  // it on its first pose.
  if (name == CurrentAnimation && name != "attack") return;
  const bool attack = name == "attack";
  if (attack) {
    attackHold_ = true;
    StartRoutine(AttackHoldRoutine());
  }
  if (state_) state_->SetAnimation(0, name, !attack);
  CurrentAnimation = name;
}

engine::Routine PlayerViewController::AttackHoldRoutine() {
  co_await engine::Wait(attackHold);
  // An empty name lets the next request pass the same-name check, whichever clip it asks for.
  CurrentAnimation.clear();
  attackHold_ = false;
}

void PlayerViewController::SetSkeleton(std::shared_ptr<engine::Skeleton> skeleton) {
  skeleton_ = std::move(skeleton);
  state_ = skeleton_ ? std::make_unique<engine::AnimationState>(skeleton_->Data()) : nullptr;
  // The current clip starts over on the new model, and an attack still plays only once. The name
  // is restored unchanged, even when empty.
  const std::string keep = CurrentAnimation;
  CurrentAnimation.clear();
  if (state_) state_->SetAnimation(0, keep.empty() ? "Idle" : keep, keep != "attack");
  CurrentAnimation = keep;
}

void PlayerViewController::Update() {
  if (!state_ || !skeleton_) return;
  state_->Update(time().deltaTime());
  // The drawer places the skeleton by position only; the facing comes from the view's scale.
  skeleton_->position = transform().position();
  skeleton_->flipX = transform().lossyScale().x < 0.f;
  // Resetting first clears what an earlier clip left on bones the current one does not move; world
  // transforms come last because they derive from the finished pose.
  skeleton_->SetToSetupPose();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

}  // namespace mageborn
