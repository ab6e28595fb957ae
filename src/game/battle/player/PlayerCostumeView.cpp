/*
 * Rebuilds the player's skeleton with the matching skin when the equipped costume changes. Start
 * subscribes to the costume cell, and SetCostume passes the new skeleton to the renderer, the view
 * controller and the weapon followers.
 */
#include "game/battle/player/PlayerCostumeView.h"

#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SkeletonRenderer.h"
#include "game/battle/player/PlayerViewController.h"
#include "game/battle/player/WeaponChangeTest.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/SkeletonFiles.h"

namespace mageborn {

void PlayerCostumeView::Start() {
  if (auto* cell = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Costume)) {
    Own(cell->Subscribe([this](int idx) { SetCostume(idx); }));
  }
}

void PlayerCostumeView::SetCostume(int idx) {
  auto data = SkeletonFiles::Load(engine(), skeletonPath);
  // If loading fails, the previous skeleton stays in use everywhere.
  if (!data) return;
  skeleton = std::make_shared<engine::Skeleton>(data);
  // A costume without a skin of its own falls back to the default one.
  if (!skeleton->SetSkin("costume" + std::to_string(idx))) skeleton->SetSkin("default");
  skeleton->SetToSetupPose();
  skeleton->UpdateWorldTransform();
  // The renderer, controller and followers must share this one instance; one left on the old
  // skeleton would no longer match the visible pose.
  if (skeletonView != nullptr) skeletonView->SetSkeleton(skeleton);
  if (auto* view = GetComponent<PlayerViewController>()) view->SetSkeleton(skeleton);
  for (auto* follower : gameObject().GetComponentsInChildren<WeaponChangeTest>(true)) follower->SetSkeleton(skeleton);
}

}  // namespace mageborn
