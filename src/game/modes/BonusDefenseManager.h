#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"
#include "game/battle/auto/AutoManager.h"
#include "game/modes/ContentsManagerBase.h"

namespace mageborn {

namespace engine {
class Text;
}

class UiBonusDefenseResultPopup;

// The defense dungeon: goblins run at the wall from both sides until the countdown ends; each
// one killed is worth gems, paid once when the time is up.
class BonusDefenseManager : public ContentsManagerBase {
 public:
  static constexpr const char* poolName = AutoManager::BonusDefensePool;
  static constexpr int GemsPerKill = 300;
  // Below this many seconds left the goblins come faster.
  static constexpr int FastSpawnBelow = 21;
  static constexpr const char* KillFormat = "처치";

  struct Definition : ContentsManagerBase::Definition {
    float moveSpeed = 0.0f;
    std::vector<engine::Vec2> spawnPointsLeft;
    std::vector<engine::Vec2> spawnPointsRight;
    engine::Text* enemyKillCount = nullptr;  // the band's counter; none without a battle screen
    UiBonusDefenseResultPopup* resultPopup = nullptr;
  };

  explicit BonusDefenseManager(Definition definition)
      : ContentsManagerBase(definition),
        moveSpeed(definition.moveSpeed),
        spawnPointsLeft(std::move(definition.spawnPointsLeft)),
        spawnPointsRight(std::move(definition.spawnPointsRight)),
        enemyKillCount(definition.enemyKillCount),
        resultPopup(definition.resultPopup) {}

  const float spawnDelay1 = 0.3f;
  const float spawnDelay2 = 0.2f;
  const float enemyHp = 0.3f;
  const float moveSpeed;  // the map's pace
  const std::vector<engine::Vec2> spawnPointsLeft;
  const std::vector<engine::Vec2> spawnPointsRight;
  engine::Observable<int> enemyDeadCount{0};
  engine::Text* const enemyKillCount;
  UiBonusDefenseResultPopup* const resultPopup;
  engine::RoutineHandle spawnRoutine;

  int spawnedCount() const { return spawnedCount_; }
  // The gems this attempt paid (0 until the countdown has ended).
  long long paidGems() const { return paidGems_; }
  // The countdown has ended and the gems are paid.
  bool ended() const { return ended_; }
  float CurrentSpawnDelay() const { return remainSec < FastSpawnBelow ? spawnDelay2 : spawnDelay1; }
  void SpawnEnemy();
  void TimerEnd() override;

 protected:
  void Start() override;
  void PrewarmFight(BattleObjectManager& pools) override;

 private:
  engine::Routine SpawnRoutine();
  void WhenEnemyKilled();
  int spawnedCount_ = 0;
  bool ended_ = false;
  long long paidGems_ = 0;
};

}  // namespace mageborn
