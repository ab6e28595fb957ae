#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine
struct SkillClass;
struct SkillTableData;
class PlayerSkillCaster;

// One skill of the player. The sheet row gives the numbers; its class (SkillClasses) gives the
// shape (forward strike, dash, strike all around, leap), the hit interval and a few fixed values.
class SkillBase {
 public:
  explicit SkillBase(const SkillClass& skillClass);

  engine::Transform* playerTr = nullptr;
  const SkillTableData* skillInfo = nullptr;
  PlayerSkillCaster* playerSkillCaster = nullptr;
  float damageApplyInterval = 0.07f;

  // The skill of a row's class name, or null for a name no class carries.
  static std::unique_ptr<SkillBase> Create(const std::string& className);

  void Initialize(engine::Transform* player, const SkillTableData* row, PlayerSkillCaster* caster);
  bool CanUseSkill() const;
  // The cast; the caster has already checked the cooldown and spent the mana.
  void UseSkill();
  static float GetSkillDamage(const SkillTableData& row);
  const SkillClass& skillClass() const { return skillClass_; }

 private:
  engine::Vec2 Facing() const;
  // What every cast does first: the attack animation, the cooldown, the effects, the sound.
  void CommonSteps();
  void StartHits(const std::vector<engine::Collider2D*>& targets, float damage) const;
  // The four shapes, each running the common cast steps first.
  void ForwardStrike(float boxSide);
  void ForwardDash(float boxSize, bool attractEnemy);
  void StrikeAround();
  void LeapStrike(float reach, float jumpPower, bool attractEnemy, bool commonSteps);

  const SkillClass& skillClass_;
};

}  // namespace mageborn
