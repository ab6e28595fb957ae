/*
 * Loads a skeleton in Awake, shares it with the object's renderer and poses it anew in LateUpdate,
 * so what is written here is what gets drawn. If loading fails, the state and skeleton stay null,
 * and Play, SetFacingRight and LateUpdate do nothing.
 */
#include "engine/showcase/SkeletonPlayer.h"

#include <stdexcept>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SkeletonRenderer.h"

namespace mageborn::engine {

SkeletonPlayer::SkeletonPlayer(std::string path, std::string skin, float scale)
    : path_(std::move(path)), skin_(std::move(skin)), scale_(scale) {}

SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::Awake() {
  const auto file = engine().resources().Resolve(path_, {".json", ""});
  if (!file) {
    Log::Warning("showcase: skeleton '{}' not found; run the art generator", path_);
    return;
  }
  try {
    data_ = std::make_shared<const SkeletonData>(SkeletonData::LoadFile(file->string()));
  } catch (const std::exception& e) {
    Log::Warning("showcase: skeleton '{}' unreadable: {}", path_, e.what());
    return;
  }
  skeleton_ = std::make_shared<Skeleton>(data_);
  skeleton_->SetSkin(skin_);
  skeleton_->scale = {scale_, scale_};
  skeleton_->SetToSetupPose();
  // Copied once, so the tint must be set before Awake; later changes to the member do not reach
  // the skeleton.
  skeleton_->tint = tint;
  state_ = std::make_unique<AnimationState>(*data_);
  if (auto* r = GetComponent<SkeletonRenderer>()) r->SetSkeleton(skeleton_);
}

void SkeletonPlayer::Play(const std::string& name, bool loop) {
  if (!state_ || name == playing_) return;
  // An unknown name leaves the current animation running and playing_ unchanged.
  if (data_->FindAnimation(name) == nullptr) return;
  playing_ = name;
  state_->SetAnimation(0, name, loop);
}

void SkeletonPlayer::SetFacingRight(bool right) {
  // The art faces left unflipped.
  if (skeleton_) skeleton_->flipX = right;
}

void SkeletonPlayer::LateUpdate() {
  if (!state_) return;
  state_->Update(time().deltaTime());
  // Resets the bones first, so those the current animation does not move keep nothing from the
  // previous frame.
  skeleton_->SetBonesToSetupPose();
  state_->Apply(*skeleton_);
}

}  // namespace mageborn::engine
