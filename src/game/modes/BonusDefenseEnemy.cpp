#include "game/modes/BonusDefenseEnemy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/battle/world/EnemyTemplates.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/LayerMasks.h"
#include "game/modes/BonusDefenseEnemyMoveController.h"

namespace mageborn {

void BonusDefenseEnemy::Awake() {
  enemy_ = GetComponent<Enemy>();
  if (agentHpController == nullptr) agentHpController = GetComponent<AgentHpController>();
  if (bonusDefenseEnemyMoveController == nullptr)
    bonusDefenseEnemyMoveController = GetComponent<BonusDefenseEnemyMoveController>();
}

void BonusDefenseEnemy::Initialize(float hp, float moveSpeed, engine::Vec2 moveDir,
                                   std::function<void()> enemyDeadCallBack) {
  row_ = EnemyTableData{};
  row_.templatename = TemplateName;
  row_.movespeed = moveSpeed;
  row_.hp = hp;
  row_.useonedamage = true;
  row_.attackpower = 0;
  // The row sets the hit points and a contact damage of 0.
  if (enemy_ != nullptr) enemy_->Initialize(row_);
  if (bonusDefenseEnemyMoveController != nullptr) bonusDefenseEnemyMoveController->Initialize(moveDir, row_.movespeed);
  // The last use's handler must not hear this use's death.
  disposable = {};
  if (agentHpController != nullptr && enemyDeadCallBack) {
    disposable = agentHpController->whenEnemyDead.Subscribe(std::move(enemyDeadCallBack));
  }
}

void BonusDefenseEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().layer() == LayerMasks::DefenseWallLayer) gameObject().SetActive(false);
}

void BonusDefenseEnemy::Register(engine::Resources& resources) {
  const EnemyTemplateData* look = nullptr;
  for (const EnemyTemplateData& row : TableManager::Instance().EnemyTemplate().dataArray) {
    if (row.name == TemplateName) look = &row;
  }
  if (look == nullptr) return;
  resources.RegisterTemplate(std::string("Enemy/") + TemplateName,
                             [look = *look](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                               engine::Scene::BuildScope scope(scene);
                               engine::GameObject& root = EnemyTemplates::Build(scene, parent, look, false);
                               root.AddComponent<BonusDefenseEnemyMoveController>(
                                   root.transform().Find("CharacterView"));
                               root.AddComponent<BonusDefenseEnemy>();
                               return root;
                             });
}

}  // namespace mageborn
