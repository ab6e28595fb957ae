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
  // Its parts, found on its object when it wakes (null before, or where a mode leaves one out).
  AgentHpController* agentHpController() const { return agentHpController_; }
  EnemyMoveBase* enemyMoveController() const { return enemyMoveController_; }
  EnemyHitObject* enemyHitObject() const { return enemyHitObject_; }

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

  AgentHpController* agentHpController_ = nullptr;
  EnemyMoveBase* enemyMoveController_ = nullptr;
  EnemyHitObject* enemyHitObject_ = nullptr;
};

}  // namespace mageborn
