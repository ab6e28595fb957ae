/*
 * Runs a timed goblin fight and pays for the kills at its end. Start launches the spawn loop and
 * ties the counter text to the kill count; each spawned goblin carries a callback that raises that
 * count. TimerEnd closes the attempt once, and the ended flag it sets also shuts out later kills.
 */
#include "game/modes/BonusDefenseManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleObjectManager.h"
#include "game/data/player/RewardManager.h"
#include "game/data/player/TutorialProgress.h"
#include "game/modes/BonusDefenseEnemy.h"
#include "game/modes/UiBonusDefenseResultPopup.h"

namespace mageborn {

void BonusDefenseManager::Start() {
  ContentsManagerBase::Start();
  spawnRoutine = StartRoutine(SpawnRoutine());
  Own(enemyDeadCount.Subscribe([this](const int& count) {
    if (enemyKillCount != nullptr) enemyKillCount->text = std::to_string(count) + KillFormat;
  }));
}

void BonusDefenseManager::PrewarmFight(BattleObjectManager& pools) { pools.Prewarm(poolName, 40); }

engine::Routine BonusDefenseManager::SpawnRoutine() {
  while (true) {
    // The delay is read anew each round, so the pace changes mid-fight: 0.3 seconds with 21 left,
    // 0.2 with 20.
    co_await engine::Wait(CurrentSpawnDelay());
    SpawnEnemy();
  }
}

void BonusDefenseManager::SpawnEnemy() {
  // The upper bound is exclusive, as the index below also relies on, so this is an even choice of
  // 0 or 1.
  const bool right = random().Range(0, 2) == 1;
  const std::vector<engine::Vec2>& points = right ? spawnPointsRight : spawnPointsLeft;
  if (points.empty()) return;
  const engine::Vec2 at = points[static_cast<size_t>(random().Range(0, static_cast<int>(points.size())))];
  // Null: none between maps, or in a mode built for a test without pools.
  BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
  engine::GameObject* object = pools != nullptr ? pools->GetItem(poolName) : nullptr;
  auto* goblin = object != nullptr ? object->GetComponent<BonusDefenseEnemy>() : nullptr;
  if (goblin == nullptr) return;
  object->transform().SetPosition(at);
  // Goblins from the right run left (-1) and the others run right (1). The lifetime check drops a
  // kill reported after this manager is gone.
  goblin->Initialize(enemyHp, moveSpeed, {right ? -1.0f : 1.0f, 0.0f}, [this, alive = lifetime()] {
    if (!alive.expired()) WhenEnemyKilled();
  });
  // Counted only once a goblin is really set up, because this number caps the kills.
  ++spawnedCount_;
}

// A kill counts only while the attempt runs, and never beyond the goblins that came.
void BonusDefenseManager::WhenEnemyKilled() {
  if (ended_) return;
  enemyDeadCount.Set(std::min(enemyDeadCount.Value() + 1, spawnedCount_));
}

void BonusDefenseManager::TimerEnd() {
  if (ended_) return;
  // Set before the pool is emptied below, so a death reported during that cleanup can't change the
  // count.
  ended_ = true;
  TutorialProgress::SetClear(TutorialStep::_12_ClearGoblin);
  StopRoutine(spawnRoutine);
  const int kills = enemyDeadCount.Value();
  // Widened before multiplying; 12 kills pay 12 * 300 = 3600.
  paidGems_ = static_cast<long long>(kills) * GemsPerKill;
  RewardManager::Instance().GetReward(Item_Type::BlueStone, paidGems_);
  if (resultPopup != nullptr) resultPopup->Initialize(kills, paidGems_);
  // Null: none between maps, or in a mode built for a test without pools.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull()) {
    if (auto it = pools->poolContainer.find(poolName); it != pools->poolContainer.end())
      it->second->DisableAllObjects();
  }
}

}  // namespace mageborn
