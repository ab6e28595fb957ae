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

namespace mageborn {

namespace {

// The skeleton data is shared by every battle scene of the run.
std::shared_ptr<const engine::SkeletonData> LoadMage(engine::Engine& engine) {
  static std::shared_ptr<const engine::SkeletonData> cached;
  if (cached) return cached;
  std::optional<std::string> text = engine.resources().ReadText(PlayerCostumeView::skeletonPath);
  if (!text) {
    engine::Log::Warning("PlayerCostumeView: {} not found", PlayerCostumeView::skeletonPath);
    return nullptr;
  }
  try {
    cached = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::Parse(*text));
  } catch (const std::exception& e) {
    engine::Log::Error("PlayerCostumeView: {}: {}", PlayerCostumeView::skeletonPath, e.what());
  }
  return cached;
}

}  // namespace

void PlayerCostumeView::Start() {
  if (skeletonView == nullptr) skeletonView = GetComponent<engine::SkeletonRenderer>();
  if (auto* cell = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Costume)) {
    Own(cell->Subscribe([this](int idx) { SetCostume(idx); }));
  }
}

void PlayerCostumeView::SetCostume(int idx) {
  auto data = LoadMage(engine());
  if (!data) return;
  skeleton = std::make_shared<engine::Skeleton>(data);
  if (!skeleton->SetSkin("costume" + std::to_string(idx))) skeleton->SetSkin("default");
  skeleton->SetToSetupPose();
  skeleton->UpdateWorldTransform();
  if (skeletonView != nullptr) skeletonView->SetSkeleton(skeleton);
  if (auto* view = GetComponent<PlayerViewController>()) view->SetSkeleton(skeleton);
  for (auto* follower : gameObject().GetComponentsInChildren<WeaponChangeTest>(true)) follower->SetSkeleton(skeleton);
}

}  // namespace mageborn
