#pragma once

#include <functional>

#include "game/data/sheets/EnemyTableData.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

class AgentHpController;
class EnemyMoveBase;
class EnemyHitObject;
class EnemyHpBar;

// A pooled monster: its row, its parts, and what its death pays.
class Enemy : public PoolItem {
 public:
  const EnemyTableData* tableData = nullptr;
  AgentHpController* agentHpController = nullptr;
  EnemyMoveBase* enemyMoveController = nullptr;
  EnemyHitObject* enemyHitObject = nullptr;

  // Runs on every deactivation; the field map drops the monster from its live list here.
  std::function<void(Enemy&)> returnCallBack;
  // Runs at the end of the death handling; the modes that count kills set it.
  std::function<void(Enemy&)> enemyDeadCallBack;

  void Initialize(const EnemyTableData& row);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void WhenEnemyDead();
};

}  // namespace mageborn
