/*
 * Ties a pooled monster's parts to its sheet row and pays out its death. Initialize hands the row
 * to the hit points, the mover and the contact trigger; later the whenEnemyDead signal brings
 * control back to WhenEnemyDead. The hit-point component deactivates the object after that signal,
 * and OnDisable then reports it through returnCallBack.
 */
#include "game/battle/world/Enemy.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/effects/EffectManager.h"
#include "game/battle/player/GrowthManager.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/DropItem.h"
#include "game/battle/world/EnemyHitObject.h"
#include "game/battle/world/EnemyHpBar.h"
#include "game/battle/world/EnemyMoveBase.h"
#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void Enemy::Awake() {
  agentHpController_ = GetComponent<AgentHpController>();
  enemyMoveController_ = GetComponent<EnemyMoveBase>();
  enemyHitObject_ = gameObject().GetComponentInChildren<EnemyHitObject>(true);
  if (agentHpController_ != nullptr) {
    Own(agentHpController_->whenEnemyDead.Subscribe([this] { WhenEnemyDead(); }));
  }
}

void Enemy::Start() {
  // Covers a row that was set before Awake had found the hit object; without a row the hit object
  // keeps its own damage.
  if (enemyHitObject_ != nullptr && tableData != nullptr) enemyHitObject_->damage = tableData->attackpower;
}

void Enemy::Initialize(const EnemyTableData& row) {
  // Only the address is kept, so the row must outlive the monster's use of it.
  tableData = &row;
  if (agentHpController_ != nullptr) {
    agentHpController_->Initialize(&row, row.hp);
    if (agentHpController_->enemyHpBar() != nullptr) agentHpController_->enemyHpBar()->SetHardIcon(row.ishardenemy);
  }
  if (enemyMoveController_ != nullptr) enemyMoveController_->SetEnemyInfo(row);
  // A pooled monster may come back as the other kind of the map.
  if (enemyHitObject_ != nullptr) enemyHitObject_->damage = row.attackpower;
}

void Enemy::OnDisable() {
  PoolItem::OnDisable();
  // A monster switched off without dying also passes here, but it pays none of the rewards, which
  // come from WhenEnemyDead.
  if (returnCallBack) returnCallBack(*this);
}

void Enemy::WhenEnemyDead() {
  if (tableData == nullptr) return;
  const engine::Vec2 position = transform().position();
  // Mode monsters give none, and the log says nothing of it. Null: a field built for a test may
  // leave growth out.
  if (GrowthManager* growth = GrowthManager::InstanceOrNull(); growth != nullptr && tableData->exp > 0) {
    growth->GetExp(tableData->exp);
  }
  if (DatabaseManager::IsInstance()) DatabaseManager::Instance().UpdateDailyMission(DailyMissionKey::KillEnemy, 1);
  EffectManager::Instance().SpawnEffect("GenericDeath", {position.x, position.y + 1.0f});

  if (GameManager::Instance().IsNormalField()) {
    // Null: a field built for a test may leave the pools out.
    if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull();
        pools != nullptr && pools->dropItemProperty()) {
      DropItem& drop = pools->dropItemProperty()->GetItem();
      // The amount comes from the current stage, not from the monster's row.
      drop.Initialize(Item_Type::MagicStone, GameManager::Instance().CurrentStageData.magicstoneamount);
      drop.transform().SetPosition(position);
    }
  }
  if (tableData->usecollection && DatabaseManager::IsInstance()) CollectionManager::Instance().AddSoul(*tableData);
  // Called last, so a mode's handler runs after the rewards have been given.
  if (enemyDeadCallBack) enemyDeadCallBack(*this);
}

}  // namespace mageborn
