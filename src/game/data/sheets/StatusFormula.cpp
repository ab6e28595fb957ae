/*
 * Turns an upgrade key and a level into a number, without keeping state. Three keys have their own
 * formulas with a starting amount; the others are a rate times the level, found by a linear
 * search. The level is used as given, with no clamping to a range.
 */
#include "game/data/sheets/StatusFormula.h"

#include <cmath>

#include "game/data/sheets/GameBalance.h"

namespace mageborn {

float StatusFormula::ValueAt(std::string_view key, float level) {
  struct Linear {
    std::string_view key;
    float perLevel;
  };
  static constexpr Linear kLinear[] = {
      {"HpRecover_Gold", 0.0001f},           {"MpRecover_Gold", 0.0001f},         {"CriticalLevel_Gold", 0.0002f},
      {"CriticalDamLevel_Gold", 0.003f},     {"IntLevelAddPer_StatPoint", 0.01f}, {"CriticalLevel_StatPoint", 0.0005f},
      {"CriticalDamLevel_StatPoint", 0.01f}, {"HpPer_StatPoint", 0.005f},         {"MpPer_StatPoint", 0.005f},
      {"GoldGain_StatPoint", 0.005f},        {"ExpGain_StatPoint", 0.005f},       {"CriticalLevel_memory", 0.001f},
      {"CriticalDamLevel_memory", 0.01f},    {"SkillCoolTime_memory", 0.0005f},   {"SkillDamage_memory", 0.003f},
      {"DamageBalance_memory", 0.002f},
  };
  // Grows slightly faster than linearly: level 0 gives 10, level 1 gives 11.
  if (key == "IntLevel_Gold") return std::pow(level, 1.07f) + 10.f;
  if (key == "HpLevel_Gold") return 50.f * level + GameBalance::initHp;
  if (key == "MpLevel_Gold") return 50.f * level + GameBalance::initMp;
  for (const Linear& k : kLinear) {
    if (key == k.key) return k.perLevel * level;
  }
  // An unknown key is thus indistinguishable from a linear key at level 0.
  return 0.f;
}

}  // namespace mageborn
