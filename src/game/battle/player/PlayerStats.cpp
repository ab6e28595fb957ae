/*
 * Derives the mage's combat numbers from the player's saved tables and the game's data sheets.
 * Nothing is cached: each getter reads the tables again, so a level-up or a change of equipment
 * shows in the next call, and both managers must exist by then. The small helpers fetch one source
 * each, the getters add up the sources for a status type, and the final values multiply a flat
 * base by one plus the summed bonuses. Bonuses are fractions, so 0.25 means 25%.
 */
#include "game/battle/player/PlayerStats.h"

#include <algorithm>

#include "engine/core/Random.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

namespace {

DatabaseManager& Db() { return DatabaseManager::Instance(); }

float S(const char* key) { return Db().statusTable.GetStatusValue(key); }

float Costume(StatusType type) { return Db().costumeServerTable.GetCostumeAbility(type); }

float Pets(StatusType type) { return Db().petTable.GetStatusValue(type); }

// Sum of an effect row's pairs (type, base + value x level) whose type matches.
float EffectSum(const WeaponEffectData& e, bool equip, StatusType type, int level) {
  const int t = static_cast<int>(type);
  const float l = static_cast<float>(level);
  float sum = 0.f;
  // The equipped and owned effects are separate halves of the row. Both pairs of a half may name
  // the same type, and then both count. A base of 0.1 with a value of 0.02 at level 5 adds 0.1 +
  // 0.02 x 5 = 0.2.
  if (equip) {
    if (e.equipeffecttype1 == t) sum += e.equipeffectbase1 + e.equipeffectvalue1 * l;
    if (e.equipeffecttype2 == t) sum += e.equipeffectbase2 + e.equipeffectvalue2 * l;
  } else {
    if (e.haseffecttype1 == t) sum += e.haseffectbase1 + e.haseffectvalue1 * l;
    if (e.haseffecttype2 == t) sum += e.haseffectbase2 + e.haseffectvalue2 * l;
  }
  return sum;
}

// Shared by weapons and magic books: the row type needs a stringid, and the table a Find that
// returns a record with a level. A null row or an unknown effect gives 0.
template <class Row, class Table>
float ItemEffect(const Row* row, int effectId, const Table& table, bool equip, StatusType type) {
  if (row == nullptr) return 0.f;
  const WeaponEffectData* effect = TableManager::Instance().WeaponEffectDatas().Find(effectId);
  if (effect == nullptr) return 0.f;
  const auto* record = table.Find(row->stringid);
  // Without a record the level is taken as 0, which leaves only the effect's base.
  return EffectSum(*effect, equip, type, record == nullptr ? 0 : record->level.Value());
}

}  // namespace

float PlayerStats::GetWeaponEquipPercentValue(StatusType type) {
  const WeaponData* row = TableManager::Instance().WeaponData().Find(Db().equipmentTable.Value(EquipmentTable::Weapon));
  // The effect id is evaluated before ItemEffect can test the row, so a null row has to be handled
  // here too; the 0 passed then is not looked up.
  return ItemEffect(row, row == nullptr ? 0 : row->weaponeffectid, Db().weaponTable, true, type);
}

float PlayerStats::GetMagicBookEquipPercentValue(StatusType type) {
  const MagicBookData* row =
      TableManager::Instance().MagicBoocDatas().Find(Db().equipmentTable.Value(EquipmentTable::MagicBook));
  return ItemEffect(row, row == nullptr ? 0 : row->magicbookeffectid, Db().magicBookTable, true, type);
}

// Goes through the whole weapon sheet, since owned effects do not depend on what is equipped.
float PlayerStats::GetWeaponHasPercentValue(StatusType type) {
  float sum = 0.f;
  for (const auto& row : TableManager::Instance().WeaponTable().dataArray) {
    sum += ItemEffect(&row, row.weaponeffectid, Db().weaponTable, false, type);
  }
  return sum;
}

float PlayerStats::GetMagicBookHasPercentValue(StatusType type) {
  float sum = 0.f;
  for (const auto& row : TableManager::Instance().MagicBookTable().dataArray) {
    sum += ItemEffect(&row, row.magicbookeffectid, Db().magicBookTable, false, type);
  }
  return sum;
}

float PlayerStats::GetMagicBookCollectionValue(StatusType type) {
  float sum = 0.f;
  for (const auto& row : TableManager::Instance().MagicBookTable().dataArray) {
    if (row.collectionabiltype != static_cast<int>(type)) continue;
    const MagicBookServerData* record = Db().magicBookTable.Find(row.stringid);
    // Grows with the collection level, not the item level: a value of 0.01 at collection level 3
    // adds 0.03. A book without a record adds nothing.
    if (record != nullptr) sum += row.collectionvalue * static_cast<float>(record->collectLevel.Value());
  }
  return sum;
}

// These bonuses hang on the enemy sheet: the rows whose type matches are handed to the collection
// table, which gives the amount for each.
float PlayerStats::GetCollectionAbilValue(StatusType type) {
  float sum = 0.f;
  for (const auto& row : TableManager::Instance().EnemyTable().dataArray) {
    if (row.collectionabiltype == static_cast<int>(type)) sum += Db().collectionTable.GetCollectionAbilValue(row);
  }
  return sum;
}

float PlayerStats::GetCostumeAttackPowerValue() { return Costume(StatusType::IntAddPer); }

// Flat attack points, before any percentage. The fractional part is kept apart in
// GetBaseAttackAddPercentValue, so a source must go into the sum that matches its unit.
float PlayerStats::GetBaseAttackPower() {
  constexpr StatusType t = StatusType::IntAdd;
  return S(StatusTable::IntLevel_Gold) + GetCollectionAbilValue(t) + Pets(t) + GetWeaponEquipPercentValue(t) +
         GetMagicBookCollectionValue(t);
}

float PlayerStats::GetBaseAttackAddPercentValue() {
  constexpr StatusType t = StatusType::IntAddPer;
  return S(StatusTable::IntLevelAddPer_StatPoint) + GetWeaponHasPercentValue(t) + GetMagicBookHasPercentValue(t) +
         GetCostumeAttackPowerValue() + GetMagicBookCollectionValue(t);
}

// Percentages add up before they multiply: a base of 200 with bonuses of 0.2 and 0.3 gives 200 x
// 1.5 = 300, not 200 x 1.2 x 1.3.
float PlayerStats::GetCalculatedAttackPower() { return GetBaseAttackPower() * (1.f + GetBaseAttackAddPercentValue()); }

// A probability as a fraction, not capped here, so the sum may pass 1.
float PlayerStats::GetCriticalProb() {
  constexpr StatusType t = StatusType::CriticalProb;
  return S(StatusTable::CriticalLevel_Gold) + S(StatusTable::CriticalLevel_StatPoint) +
         S(StatusTable::CriticalLevel_memory) + Costume(t) + Pets(t) + GetMagicBookCollectionValue(t);
}

float PlayerStats::CriticalDam() {
  constexpr StatusType t = StatusType::CriticalDam;
  return S(StatusTable::CriticalDamLevel_Gold) + S(StatusTable::CriticalDamLevel_StatPoint) +
         S(StatusTable::CriticalDamLevel_memory) + Costume(t) + GetWeaponHasPercentValue(t) +
         GetMagicBookHasPercentValue(t) + GetMagicBookCollectionValue(t);
}

// A chance of 0.25 succeeds on about one roll in four. At 0 no roll is below it, and above 1 every
// roll is.
bool PlayerStats::ActiveCritical(engine::Random& random) { return random.Range(0.f, 1.f) < GetCriticalProb(); }

// The fraction of a cooldown that is taken away; GetReducedCoolTime applies it and sets the lower
// limit.
float PlayerStats::GetSkillCoolTimeDecreaseValue() {
  constexpr StatusType t = StatusType::SkillCoolTime;
  return GetWeaponEquipPercentValue(t) + GetMagicBookEquipPercentValue(t) + S(StatusTable::SkillCoolTime_memory) +
         Costume(t);
}

float PlayerStats::GetSkillDamagePercentValue() {
  constexpr StatusType t = StatusType::SkillDamage;
  return GetWeaponEquipPercentValue(t) + GetMagicBookEquipPercentValue(t) + S(StatusTable::SkillDamage_memory) +
         Costume(t) + GetMagicBookCollectionValue(t);
}

float PlayerStats::GetOriginHp() { return S(StatusTable::HpLevel_Gold) + Pets(StatusType::Hp); }

float PlayerStats::GetMaxHpPercentAddValue() {
  constexpr StatusType t = StatusType::HpAddPer;
  return Costume(t) + Pets(t) + S(StatusTable::HpPer_StatPoint);
}

// Flat health times one plus the bonuses: 1000 with 0.25 gives 1250. Mana follows the same pattern
// in GetMaxMp.
float PlayerStats::GetMaxHp() { return GetOriginHp() * (1.f + GetMaxHpPercentAddValue()); }

float PlayerStats::GetOriginMp() { return S(StatusTable::MpLevel_Gold) + Pets(StatusType::Mp); }

float PlayerStats::GetMaxMpPercentAddValue() {
  constexpr StatusType t = StatusType::MpAddPer;
  return Costume(t) + Pets(t) + S(StatusTable::MpPer_StatPoint);
}

float PlayerStats::GetMaxMp() { return GetOriginMp() * (1.f + GetMaxMpPercentAddValue()); }

float PlayerStats::GetHpRecover() { return S(StatusTable::HpRecover_Gold); }

float PlayerStats::GetMpRecover() { return S(StatusTable::MpRecover_Gold); }

float PlayerStats::GetGoldPlusValue() { return S(StatusTable::GoldGain_StatPoint) + Costume(StatusType::GoldGainPer); }

float PlayerStats::GetExpPlusValue() { return S(StatusTable::ExpGain_StatPoint) + Costume(StatusType::ExpGainPer); }

float PlayerStats::GetDamBalanceAddValue() { return S(StatusTable::DamageBalance_memory); }

// A single score for comparing builds, not a value used in damage here. The attack part is a
// product, so its critical, skill and cooldown factors are held at 0.01 or more; otherwise one
// stat still at 0 would wipe out the whole part.
float PlayerStats::GetTotalPower() {
  const float a = GetBaseAttackPower();
  const float p = GetBaseAttackAddPercentValue();
  const float c = std::max(GetCriticalProb(), 0.01f);
  const float m = std::max(CriticalDam(), 0.01f);
  const float s = std::max(GetSkillDamagePercentValue(), 0.01f);
  const float k = std::max(GetSkillCoolTimeDecreaseValue(), 0.01f);
  const float h = GetMaxHpPercentAddValue();
  const float q = GetMaxMpPercentAddValue();
  const float hpPart = GetMaxHp() * (1.f + h);
  const float mpPart = GetMaxMp() * (1.f + q);
  // With attack 100, bonus 0.5, critical chance 0.1, critical damage 2 and the other two at their
  // floor of 0.01, this is 1 x 150 x 20 x 1 = 3000, which adds 30 to the score.
  const float attackPart = 100.f * k * (a * (1.f + p)) * (100.f * c * m) * (100.f * s);
  return 0.01f * (hpPart + mpPart + attackPart);
}

float PlayerStats::GetSkillDamage(int skillId) {
  return GetCalculatedAttackPower() * Db().skillServerTable.GetSkillDamagePer(skillId, 0) *
         (1.f + GetSkillDamagePercentValue());
}

float PlayerStats::GetReducedCoolTime(float coolTime) {
  // A 10 s cooldown with a decrease of 0.3 becomes 7 s. A decrease of 1 or more would reach zero
  // or below, so the result stops at 0.1 s.
  return std::max(0.1f, coolTime - GetSkillCoolTimeDecreaseValue() * coolTime);
}

}  // namespace mageborn
