/*
 * Turns a signed hit value into a damage number, gold, lost hit points and, at zero, death.
 * UpdateHp does the rolls and sets the order of the steps, while currentHp drives the bar through
 * the subscription made in Awake. Numbers of hits close together climb in a stack, whose count a
 * small timer routine clears once the hits pause.
 */
#include "game/battle/world/AgentHpController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/player/DamageBalance.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/world/EnemyHpBar.h"
#include "game/battle/world/EnemyMoveController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

void AgentHpController::Awake() {
  damTextStartOffectY = random().Range(0.5f, 1.0f);
  enemyHpBar_ = gameObject().GetComponentInChildren<EnemyHpBar>(true);
  enemyMoveController_ = GetComponent<EnemyMoveController>();
  Own(currentHp.Subscribe([this](float hp) {
    if (enemyHpBar_ != nullptr) enemyHpBar_->UpdateGauge(hp, maxHp);
  }));
}

void AgentHpController::OnEnable() {
  currentHp.Set(maxHp);
  attackCount = 0;
  attackResetCount = 0.0f;
  isEnemyDead = false;
}

void AgentHpController::Initialize(const EnemyTableData* row, float hp) {
  enemyTableData = row;
  maxHp = hp;
  // maxHp is already set here, because the subscribed bar divides by it. The forced notify redraws
  // the bar even when the new hp equals the old.
  currentHp.SetAndForceNotify(hp);
}

void AgentHpController::UpdateHp(float value) {
  value *= DamageBalance::GetRandomDamageRange(random());
  bool isCritical = PlayerStats::ActiveCritical(random());
  // A burst of hits in one moment sounds as one.
  SoundManager::Play(engine(), HitSound, true);
  if (isCritical) value *= 1.0f + PlayerStats::CriticalDam();
  // A row with useonedamage loses exactly 1 per call, whatever the rolls gave.
  if (enemyTableData != nullptr && enemyTableData->useonedamage) {
    value = -1.0f;
    isCritical = false;
  }

  ShowDamageNumber(value < 0 ? -value : value, isCritical);
  // A hit on the dead still shows its number but pays no gold and cannot start a second death.
  if (isEnemyDead) return;

  // These listeners get a positive amount before the hp falls; whenEnemyDamaged gets the signed
  // value afterwards.
  if (value < 0) WhenAgentDamaged.Emit(-value);

  if (value < 0 && DatabaseManager::IsInstance()) {
    const float damage = -value;
    const float remaining = currentHp.Value();
    const float paid = remaining - damage > 0 ? damage : remaining + damage;
    DatabaseManager::Instance().goodsTable.GetGold(paid * (1.0f + PlayerStats::GetGoldPlusValue()));
  }

  currentHp.Set(currentHp.Value() + value);
  whenEnemyDamaged.Emit(value);
  if (currentHp.Value() <= 0) EnemyDead();
}

void AgentHpController::ShowDamageNumber(float damage, bool isCritical) {
  if (!IsRoutineRunning(mergeRoutine_)) mergeRoutine_ = StartRoutine(MergeRoutine(this));
  if (attackCount == 0) {
    damTextspawnPos = transform().position();
    damTextspawnDepth = transform().depth();
  }
  // The last number's place is the base of the next, so the steps add up: with a start offset of
  // 0.75, the first two hits land 0.85 and 1.8 above the monster. The eighth hit wraps the count
  // to 0, and the one after it starts again from the monster's position.
  const engine::Vec2 base = damTextspawnPos;
  const float baseDepth = damTextspawnDepth;
  attackResetCount = 0.0f;
  attackCount = attackCount + 1 == attackCountMax ? 0 : attackCount + 1;
  // Toward the viewer is a larger depth here, so later numbers of a stack draw on top.
  damTextspawnPos = {base.x, base.y + damTextOffsetY * static_cast<float>(attackCount) + damTextStartOffectY};
  damTextspawnDepth = baseDepth + damTextOffsetZ * static_cast<float>(attackCount);
  // Null: a field built for a test may leave the pools out.
  if (BattleObjectManager* pools = BattleObjectManager::InstanceOrNull()) {
    pools->SpawnDamageText(damage, isCritical, damTextspawnPos, damTextspawnDepth, DamTextType::Normal);
  }
}

// Each new hit sets attackResetCount back to 0, so the stack closes on the fifth tick after the
// last one.
engine::Routine AgentHpController::MergeRoutine(AgentHpController* self) {
  while (true) {
    co_await engine::Wait(0.1);
    self->attackResetCount += 0.1f;
    // Five float tenths fall a hair short of 0.5.
    if (self->attackResetCount + 1e-4f >= damTextMergeTime) {
      self->attackCount = 0;
      self->attackResetCount = 0.0f;
      co_return;
    }
  }
}

void AgentHpController::SetKnockBack() {
  if (enemyMoveController_ != nullptr) enemyMoveController_->SetKnockBack();
}

void AgentHpController::EnemyDead() {
  // Listeners run before the object is switched off below, so Enemy pays the rewards while the
  // monster is still active.
  whenEnemyDead.Emit();
  isEnemyDead = true;
  if (DatabaseManager::IsInstance()) {
    auto& info = DatabaseManager::Instance().userInfoTable;
    info.SetLocal(UserInfoTable::dailyEnemyKillCount, info.Value(UserInfoTable::dailyEnemyKillCount) + 1.0f);
  }
  gameObject().SetActive(false);
}

}  // namespace mageborn
