#include "game/battle/player/WeaponChangeTest.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"

namespace mageborn {

void WeaponChangeTest::LateUpdate() {
  if (!skeleton_) return;
  // Bone positions are already in the world: the skeleton is placed where its view stands.
  if (auto bone = skeleton_->BoneWorldPosition(boneName)) transform().SetPosition(*bone);
  if (auto angle = skeleton_->BoneWorldRotation(boneName)) transform().SetRotation(*angle);
}

}  // namespace mageborn
