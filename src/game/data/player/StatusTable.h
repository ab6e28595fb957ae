#pragma once

#include <string>

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "Status": level, points, memory pieces and the purchased stat-upgrade levels.
class StatusTable : public FlatTable<int> {
 public:
  static constexpr const char* tableName_ = "Status";
  static constexpr const char* Level = "Level";
  static constexpr const char* SkillPoint = "SkillPoint";
  static constexpr const char* StatPoint = "StatPoint";
  static constexpr const char* Memory = "memory";
  static constexpr const char* IntLevel_Gold = "IntLevel_Gold";
  static constexpr const char* CriticalLevel_Gold = "CriticalLevel_Gold";
  static constexpr const char* CriticalDamLevel_Gold = "CriticalDamLevel_Gold";
  static constexpr const char* HpLevel_Gold = "HpLevel_Gold";
  static constexpr const char* MpLevel_Gold = "MpLevel_Gold";
  static constexpr const char* HpRecover_Gold = "HpRecover_Gold";
  static constexpr const char* MpRecover_Gold = "MpRecover_Gold";
  static constexpr const char* IntLevelAddPer_StatPoint = "IntLevelAddPer_StatPoint";
  static constexpr const char* CriticalLevel_StatPoint = "CriticalLevel_StatPoint";
  static constexpr const char* CriticalDamLevel_StatPoint = "CriticalDamLevel_StatPoint";
  static constexpr const char* GoldGain_StatPoint = "GoldGain_StatPoint";
  static constexpr const char* ExpGain_StatPoint = "ExpGain_StatPoint";
  static constexpr const char* HpPer_StatPoint = "HpPer_StatPoint";
  static constexpr const char* MpPer_StatPoint = "MpPer_StatPoint";
  static constexpr const char* DamageBalance_memory = "DamageBalance_memory";
  static constexpr const char* SkillDamage_memory = "SkillDamage_memory";
  static constexpr const char* SkillCoolTime_memory = "SkillCoolTime_memory";
  static constexpr const char* CriticalLevel_memory = "CriticalLevel_memory";
  static constexpr const char* CriticalDamLevel_memory = "CriticalDamLevel_memory";

  explicit StatusTable(DatabaseManager& db);

  // The effect of the column at its stored level; 0 for a column without a stat sheet row.
  float GetStatusValue(const std::string& column) const { return GetStatusValue(column, Value(column)); }
  float GetStatusValue(const std::string& column, int level) const;
  // The gold price of the next level, in double precision (high levels pass float's range);
  // -1 for a column not bought with gold.
  double GetStatusUpgradePrice(const std::string& column, int level) const;
};

}  // namespace mageborn
