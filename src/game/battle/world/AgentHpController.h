#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Signal.h"
#include "game/data/sheets/EnemyTableData.h"

namespace mageborn {

class EnemyHpBar;
class EnemyMoveController;

// A monster's hit points: the receiving end of a skill hit (damage roll, number stack, gold)
// and the start of its death.
class AgentHpController : public engine::Component {
 public:
  engine::Observable<float> currentHp{0.0f};
  float maxHp = 0.0f;
  bool isEnemyDead = false;
  const EnemyTableData* enemyTableData = nullptr;

  engine::Signal<> whenEnemyDead;
  engine::Signal<float> whenEnemyDamaged;
  engine::Signal<float> WhenAgentDamaged;

  // Number stack state.
  int attackCount = 0;
  static constexpr int attackCountMax = 8;
  float attackResetCount = 0.0f;
  static constexpr float damTextMergeTime = 0.5f;
  static constexpr float damTextOffsetY = 0.1f;
  static constexpr float damTextOffsetZ = 0.01f;
  float damTextStartOffectY = 0.75f;
  engine::Vec2 damTextspawnPos;
  float damTextspawnDepth = 0.0f;

  // Its bar and mover, found on its object when it wakes.
  EnemyHpBar* enemyHpBar() const { return enemyHpBar_; }

  static constexpr const char* HitSound = "EnemyHitted";

  void Initialize(const EnemyTableData* row, float hp);
  // value < 0 is damage (a skill hit's damage before the roll).
  void UpdateHp(float value);
  void SetKnockBack();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowDamageNumber(float damage, bool isCritical);
  void EnemyDead();
  static engine::Routine MergeRoutine(AgentHpController* self);
  engine::RoutineHandle mergeRoutine_;
  EnemyHpBar* enemyHpBar_ = nullptr;
  EnemyMoveController* enemyMoveController_ = nullptr;
};

}  // namespace mageborn
