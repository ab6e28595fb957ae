#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn {

namespace engine {
class Collider2D;
class Transform;
}
struct SkillTableData;
class PlayerSkillCaster;

// One skill behaviour. The sheet row gives the numbers; the class gives the shape (forward
// strike, dash, strike all around, leap), the hit interval and a few fixed values.
class SkillBase {
 public:
  virtual ~SkillBase() = default;

  engine::Transform* playerTr = nullptr;
  const SkillTableData* skillInfo = nullptr;
  PlayerSkillCaster* playerSkillCaster = nullptr;
  float damageApplyInterval = 0.07f;

  // The behaviour named by a row's class name, or null for a name no class carries.
  static std::unique_ptr<SkillBase> Create(const std::string& className);

  void Initialize(engine::Transform* player, const SkillTableData* row, PlayerSkillCaster* caster);
  bool CanUseSkill() const;
  // The cast; the caster has already checked the cooldown and spent the mana.
  virtual void UseSkill();
  static float GetSkillDamage(const SkillTableData& row);

 protected:
  engine::Vec2 Facing() const;
  void StartHits(const std::vector<engine::Collider2D*>& targets, float damage) const;
  // The four shapes, each running the common cast steps first.
  void ForwardStrike(float boxSide);
  void ForwardDash(float boxSize, bool attractEnemy);
  void StrikeAround();
  void LeapStrike(float reach, float jumpPower, bool attractEnemy, bool commonSteps);
};

}  // namespace mageborn
