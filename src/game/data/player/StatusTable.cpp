/*
 * Sets the status row's columns with their starting values, and works out what a stat level gives
 * and what the next one costs. Both calculations first check that the column has a stat sheet row.
 * The effect is then left to StatusFormula, while gold prices are computed here from the level
 * alone.
 */
#include "game/data/player/StatusTable.h"

#include <cmath>
#include <string_view>

#include "game/data/sheets/GameBalance.h"
#include "game/data/sheets/StatusFormula.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

StatusTable::StatusTable(DatabaseManager& db)
    : FlatTable(db, "StatusTable", tableName_, "LoadStatusFailed",
                {{Level, 1},
                 {SkillPoint, GameBalance::SkillPointGet},
                 {StatPoint, 0},
                 {Memory, 0},
                 {IntLevel_Gold, 1},
                 {CriticalLevel_Gold, 1},
                 {CriticalDamLevel_Gold, 1},
                 {HpLevel_Gold, 1},
                 {MpLevel_Gold, 1},
                 {HpRecover_Gold, 1},
                 {MpRecover_Gold, 1},
                 {IntLevelAddPer_StatPoint, 1},
                 {CriticalLevel_StatPoint, 1},
                 {CriticalDamLevel_StatPoint, 1},
                 {GoldGain_StatPoint, 1},
                 {ExpGain_StatPoint, 1},
                 {HpPer_StatPoint, 1},
                 {MpPer_StatPoint, 1},
                 {DamageBalance_memory, 1},
                 {SkillDamage_memory, 1},
                 {SkillCoolTime_memory, 1},
                 {CriticalLevel_memory, 1},
                 {CriticalDamLevel_memory, 1}}) {}

namespace {

bool InStatSheet(const std::string& column) {
  // IsInstance comes first, so a question asked before the table manager exists gets false and
  // Instance is not called.
  return TableManager::IsInstance() && TableManager::Instance().StatusDatas().Contains(column);
}

}  // namespace

float StatusTable::GetStatusValue(const std::string& column, int level) const {
  if (!InStatSheet(column)) return 0.f;
  return StatusFormula::ValueAt(column, static_cast<float>(level));
}

double StatusTable::GetStatusUpgradePrice(const std::string& column, int level) const {
  if (!InStatSheet(column)) {
    engine::Log::Warning("key {} is not exist in GetStatusUpgradePrice", column);
    return -1.0;
  }
  const double l = level;
  // The exponent rises by 0.1 every 1000 levels: it is 2.9 at level 999 and 3.0 at level 1000,
  // where the price is 1,000,000,000.
  if (column == IntLevel_Gold) return std::pow(l, 0.1 * std::floor(l / 1000.0) + 2.9);
  for (const char* c :
       {CriticalLevel_Gold, CriticalDamLevel_Gold, HpLevel_Gold, MpLevel_Gold, HpRecover_Gold, MpRecover_Gold}) {
    // These stats step every 100 levels: the exponent is 3.0 at level 99 and 3.1 at level 100, a
    // price of about 1.58 million.
    if (column == c) return std::pow(l, 0.1 * std::floor(l / 100.0) + 3.0);
  }
  // A column with a sheet row but no gold price ends here, without the warning logged above.
  return -1.0;
}

}  // namespace mageborn
