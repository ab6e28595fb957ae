/*
 * Works out an upper limit on the damage one raid attempt can deal, from the levels a player has
 * stored. The constructor boils the sheets down once into small lists of stat keys, item effects,
 * collections and skills, plus a fixed sum for pets and costumes. MaxDamage then reads those lists
 * and changes no member: it starts from the fixed sum, adds what the player's rows hold, and
 * multiplies attack, hit factor and the strongest skills. An item or skill level that is absent or
 * unreadable counts as the top one, so a gap in the rows raises the limit instead of lowering it.
 */
#include "game/data/rankings/RaidScoreBound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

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

// Ignores a type outside the array, so the default type -1 can be passed without a check. A value
// of zero or less is ignored too, so a sum only grows and no negative effect pulls the limit down.
template <size_t N>
void Add(std::array<double, N>& sums, int type, double value) {
  if (type >= 0 && type < static_cast<int>(N) && value > 0) sums[static_cast<size_t>(type)] += value;
}

// The fields of a stored packed record ("idx,hasItem,level,..."); none when one is not a whole
// number, so a record the bound cannot read counts at the top.
std::optional<std::vector<long long>> Fields(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<long long> out;
  std::string_view rest = *text;
  // "5,1,30" gives 5, 1 and 30. An empty text or a trailing comma leaves an empty field, which
  // from_chars refuses, so the whole record counts as unreadable.
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    long long v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // Comparing `end` refuses a field such as "12x", where from_chars succeeds but stops early.
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    out.push_back(v);
    if (comma == std::string_view::npos) return out;
    rest.remove_prefix(comma + 1);
  }
}

// A stored level held to the sheet's range; the top when none is stored.
int Level(std::optional<long long> stored, int maxLevel) {
  // Keeps the upper bound from falling below the lower one, which std::clamp does not allow. With
  // a top of 100, a stored 120 becomes 100 and a stored -3 becomes 0.
  const int top = std::max(0, maxLevel);
  return stored ? static_cast<int>(std::clamp<long long>(*stored, 0, top)) : top;
}

}  // namespace

RaidScoreBound::RaidScoreBound(const GameSheets& sheets, double raidSeconds)
    // The countdown ends one second after it shows 0.
    : seconds_(std::max(0.0, raidSeconds) + 1.0) {
  for (const auto& row : sheets.statusTable.dataArray) statusKeys_.push_back({row.key, row.statustype, row.maxlv});

  // The pointers refer into `sheets` and are used only inside this constructor; the items copy the
  // numbers they need.
  std::map<int, const WeaponEffectData*> effects;
  for (const auto& e : sheets.weaponEffectTable.dataArray) effects.emplace(e.id, &e);
  // An effect id with no matching row leaves both effect lists empty, so such an item adds nothing
  // through them.
  auto item = [&](int id, const std::string& column, int maxLevel, int effectId) {
    Item out{id, column, maxLevel, {}, {}, -1, 0, 0};
    if (auto e = effects.find(effectId); e != effects.end()) {
      const WeaponEffectData& x = *e->second;
      out.equip = {{x.equipeffecttype1, x.equipeffectbase1, x.equipeffectvalue1},
                   {x.equipeffecttype2, x.equipeffectbase2, x.equipeffectvalue2}};
      out.owned = {{x.haseffecttype1, x.haseffectbase1, x.haseffectvalue1},
                   {x.haseffecttype2, x.haseffectbase2, x.haseffectvalue2}};
    }
    return out;
  };
  for (const auto& w : sheets.weaponTable.dataArray)
    weapons_.push_back(item(w.id, w.stringid, w.maxlevel, w.weaponeffectid));
  for (const auto& b : sheets.magicBookTable.dataArray) {
    Item book = item(b.id, b.stringid, b.maxlevel, b.magicbookeffectid);
    book.collectionType = b.collectionabiltype;
    book.collectionValue = b.collectionvalue;
    book.collectionMaxLevel = b.collectionabiltmaxlevel;
    books_.push_back(std::move(book));
  }
  for (const auto& enemy : sheets.enemyTable.dataArray) {
    collections_.push_back({enemy.collectionkey, enemy.collectionabiltype, enemy.collectionabilvalue,
                            enemy.collectionmaxlevel, enemy.usecollection && !enemy.ishardenemy});
  }
  for (const auto& pet : sheets.petTable.dataArray) {
    if (pet.id == 0) continue;  // the starting pet never counts
    Add(fixed_, pet.hastype1, pet.hasvalue1);
    Add(fixed_, pet.hastype2, pet.hasvalue2);
  }
  // The costume with most option slots, each slot holding the best option of a type.
  PerType bestOption{};
  for (const auto& option : sheets.costumeAbility.dataArray) {
    // The type is used directly as an index below, so the range test has to come first.
    if (option.abilitytype >= 0 && option.abilitytype < kStatTypes) {
      bestOption[option.abilitytype] = std::max<double>(bestOption[option.abilitytype], option.abilityvalue);
    }
  }
  int slots = 0;
  for (const auto& costume : sheets.costume.dataArray) slots = std::max(slots, costume.slotnum);
  // With 5 slots and a best option of 0.1, the type gains 0.5. Each type gets all the slots at
  // once, more than one costume could really hold, which keeps the result an upper limit.
  for (int t = 0; t < kStatTypes; ++t) Add(fixed_, t, slots * bestOption[t]);

  for (const auto& skill : sheets.skillTable.dataArray) {
    const SkillClass* cls = SkillClasses::Find(skill.skillclassname);
    // A class with several leap reaches strikes once for each; an unknown class, or one without
    // reaches, counts as one strike. Three targets, two hits and two reaches make 12 hits a cast.
    const double strikes = cls == nullptr ? 1.0 : std::max<double>(1.0, static_cast<double>(cls->leapReaches.size()));
    skills_.push_back({skill.id, skill.damageper, skill.damageaddvalue,
                       skill.awakemaxnum * GameBalance::SkillAwakePlusNum, skill.cooltime,
                       std::max(0, skill.targetcount) * static_cast<double>(std::max(0, skill.hitcount)) * strikes});
  }
}

// One problem anywhere in the game data is enough to return null; the full report becomes the
// error text.
std::shared_ptr<const RaidScoreBound> RaidScoreBound::Load(const std::filesystem::path& assetDir, std::string& error) {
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
  // 60 seconds stand in when the map has no "playTime"; the constructor adds its extra second to
  // either.
  return std::make_shared<RaidScoreBound>(sheets, map.properties.GetNumber("playTime", 60.0));
}

void RaidScoreBound::AddItems(PerType& stats, const std::vector<Item>& items, const backend::PlayerRows& rows,
                              const std::string& table, int equipped) {
  // Owned effects add up over all items, but equipped effects take the highest value of each type.
  // Two types may get theirs from different items, so the sum can exceed what a single equipped
  // item gives, but never falls below it.
  PerType bestEquip{};
  for (const Item& item : items) {
    // The game counts every record's owned effect at its level (level 0 gives the base).
    const auto record = Fields(rows.Text(table, item.column));
    const bool known = record && record->size() >= 3;
    // The level is the third field. A shorter or unreadable record passes nullopt, which Level
    // turns into the top level.
    const int level = Level(known ? std::optional<long long>((*record)[2]) : std::nullopt, item.maxLevel);
    for (const Effect& e : item.owned) Add(stats, e.type, e.base + e.value * level);
    const bool owned = !known || (*record)[1] != 0 || item.id == equipped;
    if (owned) {
      // Both equip effects are summed before the comparison, because an item may carry the same
      // type twice.
      PerType equip{};
      for (const Effect& e : item.equip) Add(equip, e.type, e.base + e.value * level);
      for (size_t t = 0; t < equip.size(); ++t) bestEquip[t] = std::max(bestEquip[t], equip[t]);
    }
    if (item.collectionType >= 0) {
      // The collect level is the fifth field, so a readable record with only three or four fields
      // still counts its collection at the top.
      const bool collected = known && record->size() >= 5;
      Add(stats, item.collectionType,
          item.collectionValue *
              Level(collected ? std::optional<long long>((*record)[4]) : std::nullopt, item.collectionMaxLevel));
    }
  }
  for (size_t t = 0; t < stats.size(); ++t) stats[t] += bestEquip[t];
}

double RaidScoreBound::MaxDamage(const backend::PlayerRows& rows) const {
  // Works on a copy, so that one player's levels never carry over into the next call.
  PerType stats = fixed_;
  for (const StatusKey& k : statusKeys_) {
    // A level past the sheet's top cannot be bought, so it counts as the top.
    const double level = std::clamp(rows.Number("Status", k.key).value_or(1.0), 0.0, static_cast<double>(k.maxLevel));
    Add(stats, k.type, StatusFormula::ValueAt(k.key, static_cast<float>(level)));
  }
  auto equipped = [&](const char* column) { return static_cast<int>(rows.Number("Equipment", column).value_or(-1)); };
  AddItems(stats, weapons_, rows, "Weapon", equipped("Weapon"));
  AddItems(stats, books_, rows, "MagicBook", equipped("MagicBook"));
  for (const Collection& c : collections_) {
    const auto record = Fields(rows.Text("Collection", c.column));
    // A listed monster without a readable record goes on and counts at its top level; an unlisted
    // one adds nothing.
    if (!record && !c.listed) continue;
    Add(stats, c.type,
        c.value *
            Level(record && record->size() >= 2 ? std::optional<long long>((*record)[1]) : std::nullopt, c.maxLevel));
  }

  const double attack = stats[T(StatusType::IntAdd)] * (1.0 + stats[T(StatusType::IntAddPer)]);
  // A balance of 0.6 gives 0.8 + 0.6 = 1.4, and a critical bonus of 1.0 doubles that to 2.8. With
  // little or no balance the first part stays at 1.2.
  const double hitFactor =
      std::max(1.2, 0.8 + stats[T(StatusType::DamBalance)]) * (1.0 + stats[T(StatusType::CriticalDam)]);
  const double skillBonus = 1.0 + stats[T(StatusType::SkillDamage)];
  const double coolCut = stats[T(StatusType::SkillCoolTime)];

  const auto levels = rows.Numbers("Skill", "SkillLevel");
  std::vector<double> perSkill;
  for (const SkillReach& s : skills_) {
    const auto id = static_cast<size_t>(std::max(0, s.id));
    const auto stored =
        levels && id < levels->size() ? std::optional<long long>(static_cast<long long>((*levels)[id])) : std::nullopt;
    const double factor = std::max(0.0, s.factor + s.perLevel * Level(stored, s.topLevel));
    // The cut is a share of the cooldown: 10 s with a cut of 0.3 leaves 7 s. The lower limit of
    // 0.1 s prevents a division by zero or a negative count once the cut reaches 1.
    const double coolTime = std::max(0.1, s.coolTime - coolCut * s.coolTime);
    // The extra cast is the one at the very start: 61 s with a 7 s cooldown gives 8 + 1 = 9 casts.
    const double casts = std::floor(seconds_ / coolTime) + 1.0;
    perSkill.push_back(casts * s.hitsPerCast * factor * skillBonus);
  }
  // Sorting from high to low puts the strongest skills first, so the loop below only has to add
  // the leading ones.
  std::sort(perSkill.begin(), perSkill.end(), std::greater<>());
  double slotted = 0;
  for (size_t i = 0; i < perSkill.size() && i < kSkillSlots; ++i) slotted += perSkill[i];
  // The game adds its damage up in float; the margin covers that rounding.
  return attack * hitFactor * slotted * 1.01;
}

}  // namespace mageborn
