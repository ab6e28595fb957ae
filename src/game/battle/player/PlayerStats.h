#pragma once

#include "game/framework/GameTypes.h"

namespace mageborn {

namespace engine {
class Random;
}

// The character's numbers, recomputed on every call from the stored levels and possessions
// (nothing is cached, so a purchase shows at once everywhere).
class PlayerStats {
 public:
  static float GetBaseAttackPower();
  static float GetBaseAttackAddPercentValue();
  static float GetCalculatedAttackPower();
  static float GetCriticalProb();
  static float CriticalDam();
  // Rolls one critical hit: true when a draw in [0, 1] falls under the critical chance.
  static bool ActiveCritical(engine::Random& random);
  static float GetSkillCoolTimeDecreaseValue();
  static float GetSkillDamagePercentValue();
  static float GetOriginHp();
  static float GetMaxHpPercentAddValue();
  static float GetMaxHp();
  static float GetOriginMp();
  static float GetMaxMpPercentAddValue();
  static float GetMaxMp();
  static float GetHpRecover();
  static float GetMpRecover();
  static float GetGoldPlusValue();
  static float GetExpPlusValue();
  static float GetDamBalanceAddValue();
  static float GetTotalPower();

  // Skill damage of one cast: attack x the skill's factor with the skill-damage ability.
  static float GetSkillDamage(int skillId);
  // Cooldown after the reduction, never under 0.1 seconds.
  static float GetReducedCoolTime(float coolTime);

  // Source sums for one stat type; each adds 0 when nothing matches.
  static float GetWeaponEquipPercentValue(StatusType type);
  static float GetWeaponHasPercentValue(StatusType type);
  static float GetMagicBookEquipPercentValue(StatusType type);
  static float GetMagicBookHasPercentValue(StatusType type);
  static float GetMagicBookCollectionValue(StatusType type);
  static float GetCollectionAbilValue(StatusType type);
  static float GetCostumeAttackPowerValue();
};

}  // namespace mageborn
