#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"
#include "game/data/sheets/EnemyTableData.h"

namespace mageborn {

namespace engine {
class Collider2D;
class Resources;
}  // namespace engine

class AgentHpController;
class BonusDefenseEnemyMoveController;
class Enemy;

// A harmless goblin of the defense dungeon: runs at the wall, vanishes there uncounted, and
// tells the dungeon when it is killed. Pooled, so each use starts from a clean slate.
class BonusDefenseEnemy : public engine::Component {
 public:
  static constexpr const char* TemplateName = "BonusDefenseMob";

  // The runner's parts on its object.
  struct Parts {
    Enemy& enemy;
    AgentHpController& agentHpController;
    BonusDefenseEnemyMoveController& bonusDefenseEnemyMoveController;
  };

  explicit BonusDefenseEnemy(const Parts& parts)
      : agentHpController(&parts.agentHpController),
        bonusDefenseEnemyMoveController(&parts.bonusDefenseEnemyMoveController),
        enemy_(&parts.enemy) {}

  AgentHpController* const agentHpController;
  BonusDefenseEnemyMoveController* const bonusDefenseEnemyMoveController;
  // The kill handler's subscription of the current use; replaced on every use.
  engine::Subscription disposable;

  void Initialize(float hp, float moveSpeed, engine::Vec2 moveDir, std::function<void()> enemyDeadCallBack);
  const EnemyTableData& row() const { return row_; }

  // "Enemy/BonusDefenseMob": the sheet's look with this runner's parts, over the field's template.
  static void Register(engine::Resources& resources);

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  Enemy* const enemy_;
  EnemyTableData row_;
};

}  // namespace mageborn
