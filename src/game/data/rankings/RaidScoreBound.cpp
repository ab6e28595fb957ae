#include "game/data/rankings/RaidScoreBound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "game/data/maps/TiledMap.h"
#include "game/data/maps/TiledMapLoader.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/GameBalance.h"
#include "game/data/sheets/SkillClasses.h"
#include "game/data/sheets/StatusFormula.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

namespace {

constexpr int T(StatusType type) { return static_cast<int>(type); }

// An effect of base + value x level is highest at one end of its level range.
double EffectMax(float base, float value, int maxLevel) {
  return std::max<double>(base, static_cast<double>(base) + static_cast<double>(value) * std::max(0, maxLevel));
}

using PerType = std::array<double, 16>;

void Add(PerType& sums, int type, double value) {
  if (type >= 0 && type < static_cast<int>(sums.size()) && value > 0) sums[type] += value;
}

PerType EquipEffect(const WeaponEffectData& e, int maxLevel) {
  PerType out{};
  Add(out, e.equipeffecttype1, EffectMax(e.equipeffectbase1, e.equipeffectvalue1, maxLevel));
  Add(out, e.equipeffecttype2, EffectMax(e.equipeffectbase2, e.equipeffectvalue2, maxLevel));
  return out;
}

void AddOwnedEffect(PerType& sums, const WeaponEffectData& e, int maxLevel) {
  Add(sums, e.haseffecttype1, EffectMax(e.haseffectbase1, e.haseffectvalue1, maxLevel));
  Add(sums, e.haseffecttype2, EffectMax(e.haseffectbase2, e.haseffectvalue2, maxLevel));
}

// Items of one kind: only one is equipped, every one counts as owned.
template <class Row>
void AddItems(PerType& sums, const std::vector<Row>& rows, int Row::*effectId,
              const std::map<int, const WeaponEffectData*>& effects) {
  PerType bestEquip{};
  for (const Row& row : rows) {
    auto e = effects.find(row.*effectId);
    if (e == effects.end()) continue;
    PerType equip = EquipEffect(*e->second, row.maxlevel);
    for (size_t t = 0; t < equip.size(); ++t) bestEquip[t] = std::max(bestEquip[t], equip[t]);
    AddOwnedEffect(sums, *e->second, row.maxlevel);
  }
  for (size_t t = 0; t < sums.size(); ++t) sums[t] += bestEquip[t];
}

}  // namespace

RaidScoreBound::RaidScoreBound(const GameSheets& sheets, double raidSeconds)
    // The countdown ends one second after it shows 0.
    : seconds_(std::max(0.0, raidSeconds) + 1.0) {
  for (const auto& row : sheets.statusTable.dataArray) statusKeys_.push_back({row.key, row.statustype, row.maxlv});

  std::map<int, const WeaponEffectData*> effects;
  for (const auto& e : sheets.weaponEffectTable.dataArray) effects.emplace(e.id, &e);
  AddItems(fromItems_, sheets.weaponTable.dataArray, &WeaponData::weaponeffectid, effects);
  AddItems(fromItems_, sheets.magicBookTable.dataArray, &MagicBookData::magicbookeffectid, effects);
  for (const auto& book : sheets.magicBookTable.dataArray) {
    Add(fromItems_, book.collectionabiltype, static_cast<double>(book.collectionvalue) * book.collectionabiltmaxlevel);
  }
  for (const auto& enemy : sheets.enemyTable.dataArray) {
    Add(fromItems_, enemy.collectionabiltype,
        static_cast<double>(enemy.collectionabilvalue) * enemy.collectionmaxlevel);
  }
  for (const auto& pet : sheets.petTable.dataArray) {
    if (pet.id == 0) continue;  // the starting pet never counts
    Add(fromItems_, pet.hastype1, pet.hasvalue1);
    Add(fromItems_, pet.hastype2, pet.hasvalue2);
  }
  // The costume with most option slots, each slot holding the best option of a type.
  PerType bestOption{};
  for (const auto& option : sheets.costumeAbility.dataArray) {
    if (option.abilitytype >= 0 && option.abilitytype < kStatTypes) {
      bestOption[option.abilitytype] = std::max<double>(bestOption[option.abilitytype], option.abilityvalue);
    }
  }
  int slots = 0;
  for (const auto& costume : sheets.costume.dataArray) slots = std::max(slots, costume.slotnum);
  for (int t = 0; t < kStatTypes; ++t) Add(fromItems_, t, slots * bestOption[t]);

  for (const auto& skill : sheets.skillTable.dataArray) {
    const SkillClass* cls = SkillClasses::Find(skill.skillclassname);
    const double strikes = cls == nullptr ? 1.0 : std::max<double>(1.0, static_cast<double>(cls->leapReaches.size()));
    const double topLevel = static_cast<double>(skill.awakemaxnum) * GameBalance::SkillAwakePlusNum;
    skills_.push_back({std::max(0.0, skill.damageper + skill.damageaddvalue * topLevel), skill.cooltime,
                       std::max(0, skill.targetcount) * static_cast<double>(std::max(0, skill.hitcount)) * strikes});
  }
}

std::shared_ptr<const RaidScoreBound> RaidScoreBound::Load(const std::filesystem::path& assetDir,
                                                           std::string& error) {
  GameSheets sheets;
  DataCheckReport report = DataCheck::Load(assetDir, sheets);
  if (!report.Ok()) {
    error = report.ToString();
    return nullptr;
  }
  return Load(sheets, assetDir, error);
}

std::shared_ptr<const RaidScoreBound> RaidScoreBound::Load(const GameSheets& sheets,
                                                           const std::filesystem::path& assetDir, std::string& error) {
  TiledMap map;
  if (!TiledMapLoader::Load(assetDir / "maps" / "ContentsMap" / "SingleRaid.json", map, error)) return nullptr;
  return std::make_shared<RaidScoreBound>(sheets, map.properties.GetNumber("playTime", 60.0));
}

double RaidScoreBound::MaxDamage(
    const std::function<std::optional<double>(const std::string& key)>& storedLevel) const {
  PerType stats = fromItems_;
  for (const StatusKey& k : statusKeys_) {
    // A level past the sheet's top cannot be bought, so it counts as the top.
    const double level = std::clamp(storedLevel(k.key).value_or(1.0), 0.0, static_cast<double>(k.maxLevel));
    Add(stats, k.type, StatusFormula::ValueAt(k.key, static_cast<float>(level)));
  }
  const double attack = stats[T(StatusType::IntAdd)] * (1.0 + stats[T(StatusType::IntAddPer)]);
  const double hitFactor = std::max(1.2, 0.8 + stats[T(StatusType::DamBalance)]) *
                           (1.0 + stats[T(StatusType::CriticalDam)]);
  const double skillBonus = 1.0 + stats[T(StatusType::SkillDamage)];
  const double coolCut = stats[T(StatusType::SkillCoolTime)];

  std::vector<double> perSkill;
  for (const SkillReach& s : skills_) {
    const double coolTime = std::max(0.1, s.coolTime - coolCut * s.coolTime);
    const double casts = std::floor(seconds_ / coolTime) + 1.0;
    perSkill.push_back(casts * s.hitsPerCast * s.factor * skillBonus);
  }
  std::sort(perSkill.begin(), perSkill.end(), std::greater<>());
  double slotted = 0;
  for (size_t i = 0; i < perSkill.size() && i < kSkillSlots; ++i) slotted += perSkill[i];
  // The game adds its damage up in float; the margin covers that rounding.
  return attack * hitFactor * slotted * 1.01;
}

}  // namespace mageborn
