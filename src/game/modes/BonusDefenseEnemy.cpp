/*
 * Registers the goblin's template and readies a pooled copy for each run. Register builds the look
 * first, adds the mover, and adds the runner last, because the runner's constructor needs
 * references to the other parts. Initialize must then run on each use, since it hands the fresh
 * row to the enemy, starts the mover and replaces the kill handler. Reaching the wall takes the
 * object out of play through OnTriggerEnter2D, which reports nothing to that handler.
 */
#include "game/modes/BonusDefenseEnemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/EnemyTemplates.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/BonusDefenseEnemyMoveController.h"

namespace mageborn {

void BonusDefenseEnemy::Initialize(float hp, float moveSpeed, engine::Vec2 moveDir,
                                   std::function<void()> enemyDeadCallBack) {
  // The row outlives a use, so it restarts from defaults; otherwise fields not set below would
  // keep their old values.
  row_ = EnemyTableData{};
  row_.templatename = TemplateName;
  row_.movespeed = moveSpeed;
  row_.hp = hp;
  row_.useonedamage = true;
  row_.attackpower = 0;
  // The row sets the hit points and a contact damage of 0.
  enemy_->Initialize(row_);
  bonusDefenseEnemyMoveController->Initialize(moveDir, row_.movespeed);
  // The last use's handler must not hear this use's death.
  disposable = {};
  // An empty callback leaves the subscription empty, so the goblin runs without a listener.
  if (enemyDeadCallBack) {
    disposable = agentHpController->whenEnemyDead.Subscribe(std::move(enemyDeadCallBack));
  }
}

void BonusDefenseEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == LayerMasks::DefenseWallLayer) gameObject().SetActive(false);
}

void BonusDefenseEnemy::Register(engine::Resources& resources) {
  const EnemyTemplateData* look = nullptr;
  // The loop doesn't stop at a match, so the last row with this name wins.
  for (const EnemyTemplateData& row : TableManager::Instance().EnemyTemplate().dataArray) {
    if (row.name == TemplateName) look = &row;
  }
  if (look == nullptr) return;
  // The lambda holds its own copy of the row, so building later doesn't depend on the table's
  // storage.
  resources.RegisterTemplate(std::string("Enemy/") + TemplateName,
                             [look = *look](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                               engine::Scene::BuildScope scope(scene);
                               engine::GameObject& root = EnemyTemplates::Build(scene, parent, look, false);
                               auto& mover = root.AddComponent<BonusDefenseEnemyMoveController>(
                                   *root.GetComponent<engine::Rigidbody2D>(), root.transform().Find("CharacterView"));
                               root.AddComponent<BonusDefenseEnemy>(BonusDefenseEnemy::Parts{
                                   *root.GetComponent<Enemy>(), *root.GetComponent<AgentHpController>(), mover});
                               return root;
                             });
}

}  // namespace mageborn
