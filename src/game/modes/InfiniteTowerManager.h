#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"
#include "game/data/sheets/EnemyTableData.h"
#include "game/framework/GameTypes.h"
#include "game/modes/ContentsManagerBase.h"

namespace mageborn {

class Enemy;
class UiInfinityTowerResult;

// One floor of the tower: its monsters come together and must all fall before the countdown
// ends. A clear pays the floor, raises the player's floor and enters the tower ranking.
class InfiniteTowerManager : public ContentsManagerBase {
 public:
  static constexpr const char* NoFloorData = "등록되지 않은 타워 데이터 ";
  static constexpr const char* BadFloorIdx = "잘못된 데이터 idx : ";
  static constexpr float EnemyScale = 1.3f;

  struct Definition : ContentsManagerBase::Definition {
    engine::Vec2 enemySpawnPos;
    UiInfinityTowerResult* uiInfinityTowerResult = nullptr;  // none without a battle screen
  };

  explicit InfiniteTowerManager(const Definition& definition)
      : ContentsManagerBase(definition),
        enemySpawnPos(definition.enemySpawnPos),
        uiInfinityTowerResult(definition.uiInfinityTowerResult) {}

  const engine::Vec2 enemySpawnPos;
  engine::Observable<ContentsState> contentsState{ContentsState::Fight};
  std::vector<Enemy*> spawnedEnemyList;
  std::optional<std::vector<RewardData>> rewardDatas;
  UiInfinityTowerResult* const uiInfinityTowerResult;

  static int CurrentFloor();
  // The floor's monster row: its look and fighting numbers, nothing else (no experience, no
  // collection). None when the floor has no row.
  const EnemyTableData* GetSpawnedEnemy(int stageId);
  void SpawnFloor();
  // Leaves Fight once; later calls are ignored, so one attempt has one result.
  void SetState(ContentsState state);
  void TimerEnd() override { SetState(ContentsState::TimerEnd); }

 protected:
  void Start() override;
  void PrewarmFight(BattleObjectManager& pools) override;

 private:
  void WhenStateChanged(ContentsState state);
  void RecordClear();
  void EndAttempt(ContentsState state);
  void WhenEnemyDead(Enemy& enemy);
  EnemyTableData towerEnemy_;
};

}  // namespace mageborn
