/*
 * Each LateUpdate places this object at the named bone's point, mapped through skeletonTransform;
 * lacking any, it stays.
 */
#include "game/battle/WeaponChangeTest.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"

namespace mageborn {

void WeaponChangeTest::LateUpdate() {
  if (!skeleton_ || skeletonTransform == nullptr) return;
  if (auto bone = skeleton_->BoneWorldPosition(boneName)) transform().SetPosition(skeletonTransform->TransformPoint(*bone));
}

}  // namespace mageborn
