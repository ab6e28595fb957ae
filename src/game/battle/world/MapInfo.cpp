#include "game/battle/world/MapInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera2D.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/FightPreload.h"
#include "game/battle/MainCamera.h"
#include "game/battle/player/GrowthManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/EnemySpawnPlatform.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void MapInfo::Awake() {
  spawnPlatforms = gameObject().GetComponentsInChildren<EnemySpawnPlatform>(true);
  spawnEnemyData = GameManager::Instance().GetEnemyTableData();
  maxEnemy = static_cast<int>(spawnPlatforms.size()) * GameManager::Instance().CurrentStageData.spawnamountperplatform;
  SingletonComponent::Awake();
  if (!cameracollider.empty()) {
    // Null: a map loaded without the field camera (tests) keeps the default view.
    if (MainCamera* main = MainCamera::InstanceOrNull()) {
      main->SetMapBounds(cameracollider);
    } else if (auto* camera = scene().FindObjectOfType<engine::Camera2D>()) {
      camera->SetConfiner(cameracollider);
    }
  }
}

void MapInfo::Start() {
  // The monsters the map holds at once, made while it loads: an even share of each kind it
  // spawns and a quarter more for a run of one kind; a longer run still grows the pool.
  // Null: a field built for a test may leave the pools out.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull(); pools != nullptr && !spawnEnemyData.empty()) {
    const size_t each = static_cast<size_t>(maxEnemy) / spawnEnemyData.size() + static_cast<size_t>(maxEnemy) / 4 + 1;
    for (const EnemyTableData& row : spawnEnemyData) pools->Prewarm("Enemy/" + row.templatename, each);
    pools->PrewarmShared(32, static_cast<size_t>(maxEnemy));
  }
  // Null: as above, no pools in a field built for a test.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull()) FightPreload::Run(*pools);
  StartRoutine(SpawnRoutine(this));
  // Null: no mage in a field built without one, or once it is gone.
  if (PlayerStatusController* status = PlayerStatusController::InstanceOrNull()) {
    Own(status->whenPlayerDead.Subscribe([this] { WhenPlayerDead(); }));
  }
}

engine::Vec2 MapInfo::GetRandomPos() {
  const float x = random().Range(min.x, max.x);
  const float y = random().Range(min.y, max.y);
  return {x, y};
}

void MapInfo::EnemyRemoveCallBack(Enemy& enemy) {
  auto it = std::find(spawnedEnemyList.begin(), spawnedEnemyList.end(), &enemy);
  if (it == spawnedEnemyList.end()) return;
  spawnedEnemyList.erase(it);
  whenSpawnedEnemyCountChanged.Emit();
}

void MapInfo::SpawnOne(const EnemyTableData& row) {
  // Null: a field built for a test may leave the pools out.
  BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
  if (pools == nullptr) return;
  engine::GameObject* object = pools->GetItem("Enemy/" + row.templatename);
  Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
  if (enemy == nullptr) return;
  EnemySpawnPlatform* platform =
      spawnPlatforms[static_cast<size_t>(random().Range(0, static_cast<int>(spawnPlatforms.size())))];
  object->transform().SetPosition(platform->GetRandomSpawnPos());
  // The monster may outlive this map during the scene's teardown.
  enemy->returnCallBack = [this, alive = lifetime()](Enemy& e) {
    if (!alive.expired()) EnemyRemoveCallBack(e);
  };
  enemy->Initialize(row);
  spawnedEnemyList.push_back(enemy);
  whenSpawnedEnemyCountChanged.Emit();
}

engine::Routine MapInfo::SpawnRoutine(MapInfo* self) {
  if (self->spawnPlatforms.empty() || self->spawnEnemyData.empty()) co_return;
  const float spawnDelay = GameManager::Instance().CurrentStageData.spawndelay;
  while (true) {
    const int count = self->maxEnemy - static_cast<int>(self->spawnedEnemyList.size());
    for (int i = 0; i < count; ++i) {
      const int k = self->random().Range(0, static_cast<int>(self->spawnEnemyData.size()));
      self->SpawnOne(self->spawnEnemyData[static_cast<size_t>(k)]);
      if (i == count / 2) co_await engine::Wait(2.0);
    }
    self->StopRoutine(self->gaugeRoutine);
    self->gaugeRoutine = self->StartRoutine(self->UpdateGauge(spawnDelay));
    co_await engine::Wait(spawnDelay);
  }
}

engine::Routine MapInfo::UpdateGauge(float spawnDelay) {
  spawnGaugeValue.Set(0.0f);
  while (spawnGaugeValue.Value() < spawnDelay) {
    co_await engine::NextFrame();
    spawnGaugeValue.Set(spawnGaugeValue.Value() + time().deltaTime());
  }
  spawnGaugeValue.Set(spawnDelay);
}

void MapInfo::WhenPlayerDead() {
  // Auto-hunt switches itself off on the same death (AutoManager watches the player).
  if (!GameManager::Instance().IsNormalField()) return;
  StopAllRoutines();
  // Null: a field built for a test may leave growth out.
  if (GrowthManager* growth = GrowthManager::InstanceOrNull()) growth->WhenPlayerDeadInNormalField();
  // Null: a field built for a test may have no popups.
  if (PopupManager* popups = PopupManager::InstanceOrNull()) {
    popups->ShowDeadConfirmPopup(
        CommonString::Notice, DeadMessage, [] { GameManager::Instance().LoadNormalField(); }, true);
  }
}

}  // namespace mageborn
