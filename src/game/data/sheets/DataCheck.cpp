/*
 * Checks the loaded game sheets and the map files they lead to, and gathers the problems in one
 * list instead of stopping at the first. Load fills the sheets, then CheckSheets runs one function
 * per topic, and these append to the same error vector. Most of them wrap a sheet in a RowChecker,
 * which turns a position in the data into the row number shown in a spreadsheet. Links between
 * sheets are tested against sets of keys built by KeySet. The sheets are only read by the checks,
 * so the order of the checks decides nothing but the order of the report.
 */
#include "game/data/sheets/DataCheck.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/data/maps/MapConventions.h"
#include "game/data/maps/TiledMapLoader.h"
#include "game/data/sheets/SheetLoader.h"
#include "game/data/sheets/SkillClasses.h"

namespace mageborn {

namespace {

// Valid types are 0 to 15. RaidScoreBound keeps its sums in arrays of the same size and drops
// types beyond them, so the two counts have to change together.
constexpr int kStatusTypeCount = 16;
constexpr int kDailyMissionKeyCount = 15;
constexpr int kMapThemaCount = 6;

// CheckStatus demands a row for each of these keys. A row with some other key is not reported.
const char* const kStatusKeys[] = {
    "IntLevel_Gold",
    "HpLevel_Gold",
    "MpLevel_Gold",
    "HpRecover_Gold",
    "MpRecover_Gold",
    "CriticalLevel_Gold",
    "CriticalDamLevel_Gold",
    "IntLevelAddPer_StatPoint",
    "CriticalLevel_StatPoint",
    "CriticalDamLevel_StatPoint",
    "HpPer_StatPoint",
    "MpPer_StatPoint",
    "GoldGain_StatPoint",
    "ExpGain_StatPoint",
    "CriticalLevel_memory",
    "CriticalDamLevel_memory",
    "SkillCoolTime_memory",
    "SkillDamage_memory",
    "DamageBalance_memory",
};

// Each name serves twice: as the file name under ContentsMap and as the mode whose conventions the
// map is checked against.
const char* const kContentsMaps[] = {"BonusDefense", "SingleRaid", "InfiniteTower"};

// The defense mode takes its monsters from this pool path.
const char* const kBonusDefenseTemplate = "BonusDefenseMob";

// The valid numbers come in blocks with gaps between them, so 4 and 1000 pass while 5 and 1003 do
// not.
bool IsItemType(long value) {
  return (value >= 0 && value <= 4) || (value >= 1000 && value <= 1002) || (value >= 1101 && value <= 1103) ||
         (value >= 1201 && value <= 1204) || (value >= 1301 && value <= 1304);
}

// Reports problems of one sheet at the row a designer sees in the spreadsheet.
template <class Row>
class RowChecker {
 public:
  // Keeps references to the sheet and the error list, so both must outlive the checker.
  RowChecker(const Sheet<Row>& sheet, std::vector<SheetError>& errors)
      : sheet_(sheet), file_(sheet.SheetName + ".csv"), errors_(errors) {}

  const std::vector<Row>& rows() const { return sheet_.dataArray; }

  int RowOf(std::size_t i) const {
    // Without a recorded row number, the position is shifted by 2: the header is row 1, so the
    // data at index 0 sits in row 2.
    return i < sheet_.rowNumbers.size() ? sheet_.rowNumbers[i] : static_cast<int>(i) + 2;
  }

  void Error(std::size_t i, const std::string& column, const std::string& message) {
    errors_.push_back({file_, RowOf(i), column, message});
  }

  // Row 0 and an empty column mark a problem that belongs to no single cell, such as a missing
  // row.
  void FileError(const std::string& message) { errors_.push_back({file_, 0, {}, message}); }

  template <class KeyOf>
  void UniqueKeys(const char* column, KeyOf keyOf) {
    // front() only names the key type inside decltype and is never run, so an empty sheet is fine
    // here.
    std::map<decltype(keyOf(rows().front())), std::size_t> seen;
    for (std::size_t i = 0; i < rows().size(); ++i) {
      auto key = keyOf(rows()[i]);
      // emplace leaves an existing entry alone, so a third use of a key still points to the row of
      // the first use.
      auto [it, inserted] = seen.emplace(key, i);
      if (!inserted) {
        Error(i, column,
              "duplicate key " + Text(key) + " (first used in row " + std::to_string(RowOf(it->second)) + ")");
      }
    }
  }

  // Ids that other code uses as list positions must read 0, 1, 2, ... in row order.
  template <class IdOf>
  void IdsInOrder(const char* column, IdOf idOf, int first = 0) {
    for (std::size_t i = 0; i < rows().size(); ++i) {
      // With `first` at -1, the third row (index 2) must hold 1. Rows are compared with their own
      // position, so one missing id reports the rows after it as well.
      const int expected = first + static_cast<int>(i);
      if (idOf(rows()[i]) != expected) {
        Error(i, column,
              "is " + std::to_string(idOf(rows()[i])) + " but must be " + std::to_string(expected) + " (ids run " +
                  std::to_string(first) + ", " + std::to_string(first + 1) + ", ... in row order without gaps)");
      }
    }
  }

  void Range(std::size_t i, const char* column, long value, long min, long max, const char* what) {
    // Both ends are valid values.
    if (value < min || value > max) {
      Error(i, column,
            std::to_string(value) + " is not a valid " + what + " (" + std::to_string(min) + ".." +
                std::to_string(max) + ")");
    }
  }

  void StatusType(std::size_t i, const char* column, int value) {
    Range(i, column, value, 0, kStatusTypeCount - 1, "StatusType");
  }

  void ItemType(std::size_t i, const char* column, double value) {
    // The whole-number test comes before the cast, which would otherwise turn 2.5 into 2 and let
    // it pass.
    if (value != std::floor(value) || !IsItemType(static_cast<long>(value))) {
      Error(i, column, Text(value) + " is not an Item_Type number");
    }
  }

  void AtLeast(std::size_t i, const char* column, double value, double min) {
    // A value equal to `min` passes. Both are doubles, so that integer and float columns can share
    // this check.
    if (value < min) {
      Error(i, column, Text(value) + " must be at least " + Text(min));
    }
  }

  // Kinds in "rewardtypes", amounts position by position in a second list column.
  template <class Kind, class Amount>
  void RewardLists(std::size_t i, const std::vector<Kind>& kinds, const char* amountColumn,
                   const std::vector<Amount>& amounts) {
    // Unequal lengths are reported once, on the amount column; the kinds are still checked one by
    // one afterwards.
    if (kinds.size() != amounts.size()) {
      Error(i, amountColumn,
            "has " + std::to_string(amounts.size()) + " amounts for " + std::to_string(kinds.size()) + " reward kinds");
    }
    for (Kind kind : kinds) {
      ItemType(i, "rewardtypes", kind);
    }
  }

  template <class Map>
  void Refers(std::size_t i, const char* column, const typename Map::key_type& key, const Map& targets,
              const char* targetSheet) {
    // `Map` can be any container with key_type and contains(); the callers here pass the sets made
    // by KeySet.
    if (!targets.contains(key)) {
      Error(i, column, Text(key) + " is not an id of " + targetSheet);
    }
  }

  // The overloads let the templates above print a key of either type. The quotes make an empty
  // string visible in a message.
  static std::string Text(const std::string& s) { return "\"" + s + "\""; }
  static std::string Text(int v) { return std::to_string(v); }
  static std::string Text(double v) {
    // A stream prints 0.1 as "0.1", where std::to_string would give "0.100000".
    std::ostringstream out;
    out << v;
    return out.str();
  }

 private:
  const Sheet<Row>& sheet_;
  std::string file_;
  std::vector<SheetError>& errors_;
};

template <class Row, class KeyOf>
auto KeySet(const Sheet<Row>& sheet, KeyOf keyOf) {
  // Repeated keys collapse into one entry here; CheckKeys is what reports them. As in UniqueKeys,
  // front() is not evaluated, so the sheet may be empty.
  std::set<decltype(keyOf(sheet.dataArray.front()))> keys;
  for (const auto& row : sheet.dataArray) {
    keys.insert(keyOf(row));
  }
  return keys;
}

// These return copies, not references, so the sets and maps built from them have plain int or
// string keys.
const auto byId = [](const auto& row) { return row.id; };
const auto byStringId = [](const auto& row) { return row.stringid; };

void CheckMapFile(const std::filesystem::path& mapDir, const std::string& name, const std::string& mode,
                  std::vector<SheetError>& errors) {
  const std::string file = name + ".json";
  TiledMap map;
  std::string error;
  // A map that cannot be loaded gives one error and nothing more, since there is no content left
  // to check.
  if (!TiledMapLoader::Load(mapDir / file, map, error)) {
    errors.push_back({file, 0, {}, error});
    return;
  }
  // An empty mode selects the rules for stage maps; any other mode selects those for contents
  // maps.
  const auto problems = mode.empty() ? MapConventions::CheckStageMap(map) : MapConventions::CheckContentsMap(map, mode);
  for (const auto& problem : problems) {
    errors.push_back({file, 0, {}, problem});
  }
}

// Unlike the maps, a theme file goes to its check as raw text, so this function opens and reads it
// itself.
void CheckThemaFile(const std::filesystem::path& mapDir, int thema, std::vector<SheetError>& errors) {
  const std::string file = "MapThema/" + std::to_string(thema) + ".json";
  std::ifstream in(mapDir / file, std::ios::binary);
  if (!in) {
    errors.push_back({file, 0, {}, "missing file"});
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  for (const auto& problem : MapConventions::CheckThema(text.str())) {
    errors.push_back({file, 0, {}, problem});
  }
}

// Sheets that are looked up both by number and by name get two passes, one for each key. The later
// checks collect keys in sets, where a repeated key would go unnoticed.
void CheckKeys(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker(s.enemyTable, errors).UniqueKeys("id", byId);
  RowChecker(s.skillTable, errors).UniqueKeys("id", byId);
  RowChecker(s.weaponTable, errors).UniqueKeys("id", byId);
  RowChecker(s.weaponTable, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.stageMapTable, errors).UniqueKeys("id", byId);
  RowChecker(s.dailyMission, errors).UniqueKeys("id", byId);
  RowChecker(s.dailyMission, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.statusTable, errors).UniqueKeys("key", [](const StatusSettingData& r) { return r.key; });
  RowChecker(s.weaponEffectTable, errors).UniqueKeys("id", byId);
  RowChecker(s.magicBookTable, errors).UniqueKeys("id", byId);
  RowChecker(s.magicBookTable, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.petTable, errors).UniqueKeys("id", byId);
  RowChecker(s.petTable, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.levelPass, errors).UniqueKeys("id", byId);
  RowChecker(s.costume, errors).UniqueKeys("id", byId);
  RowChecker(s.costume, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.costumeAbility, errors).UniqueKeys("id", byId);
  RowChecker(s.bossTable, errors).UniqueKeys("id", byId);
  RowChecker(s.bossTable, errors).UniqueKeys("stringid", byStringId);
  RowChecker(s.towerTable, errors).UniqueKeys("id", byId);
  RowChecker(s.dailyPass, errors).UniqueKeys("id", byId);
  RowChecker(s.bonusRoulette, errors).UniqueKeys("id", byId);
  RowChecker(s.inAppPurchase, errors).UniqueKeys("productid", [](const InAppPurchaseData& r) { return r.productid; });
  RowChecker(s.loadingTip, errors).UniqueKeys("id", byId);
  RowChecker(s.enemyTemplate, errors).UniqueKeys("name", [](const EnemyTemplateData& r) { return r.name; });
}

void CheckEnemies(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker c(s.enemyTable, errors);
  const auto templates = KeySet(s.enemyTemplate, [](const EnemyTemplateData& r) { return r.name; });
  // Remembers which row first used a collection key. Only monsters that take part in the
  // collection are entered, so the others may repeat a key or leave it empty.
  std::map<std::string, std::size_t> collectionKeys;
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    // Needs exactly seven characters: "#" and six hex digits. The search starts at index 1 to step
    // over the "#"; "#A0C4FG" fails on its last character.
    const bool hex = r.color.size() == 7 && r.color[0] == '#' &&
                     r.color.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
      c.Error(i, "color", "\"" + r.color + "\" is not a colour like #A0C4FF");
    }
    c.Refers(i, "templatename", r.templatename, templates, "EnemyTemplate (name)");
    c.AtLeast(i, "hp", r.hp, 1);
    c.AtLeast(i, "movespeed", r.movespeed, 0);
    c.AtLeast(i, "exp", r.exp, 0);
    c.AtLeast(i, "knockbackpower", r.knockbackpower, 0);
    c.StatusType(i, "collectionabiltype", r.collectionabiltype);
    // The same condition decides in RaidScoreBound whether a monster counts as listed, so keep the
    // two in step.
    if (r.usecollection && !r.ishardenemy) {
      if (r.collectionkey.empty()) {
        c.Error(i, "collectionkey", "is empty but the monster takes part in the collection");
      } else if (auto [it, inserted] = collectionKeys.emplace(r.collectionkey, i); !inserted) {
        c.Error(i, "collectionkey",
                "\"" + r.collectionkey + "\" is already used in row " + std::to_string(c.RowOf(it->second)));
      }
      c.AtLeast(i, "collectionneedamount", r.collectionneedamount, 1);
      c.AtLeast(i, "collectionmaxlevel", r.collectionmaxlevel, 1);
    }
  }
  RowChecker t(s.enemyTemplate, errors);
  for (std::size_t i = 0; i < t.rows().size(); ++i) {
    const auto& r = t.rows()[i];
    if (r.mover != "walk" && r.mover != "fly") {
      t.Error(i, "mover", "\"" + r.mover + "\" must be walk or fly");
    }
    // The minimum is above zero, so a template cannot have an empty body.
    t.AtLeast(i, "width", r.width, 0.1);
    t.AtLeast(i, "height", r.height, 0.1);
  }
  // A sheet with an empty SheetName is left out, as it has no file name to report the problem
  // under. The same test guards the other checks for missing rows.
  if (!templates.contains(kBonusDefenseTemplate) && !s.enemyTemplate.SheetName.empty()) {
    t.FileError(std::string("the defense mode's template \"") + kBonusDefenseTemplate + "\" is missing");
  }
}

void CheckSkills(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker c(s.skillTable, errors);
  // RaidScoreBound uses the skill id as the position in the stored level list, so a gap or a swap
  // would pair skills with the wrong levels.
  c.IdsInOrder("id", byId);
  const auto weapons = KeySet(s.weaponTable, byId);
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    if (SkillClasses::Find(r.skillclassname) == nullptr) {
      // The message lists the accepted class names, so the cell can be corrected without looking
      // at the code.
      c.Error(i, "skillclassname", "\"" + r.skillclassname + "\" is not a skill class (" + SkillClasses::Names() + ")");
    }
    if (r.skilltype.empty()) {
      c.Error(i, "skilltype", "is empty; every skill needs a category");
    }
    c.Refers(i, "awakeweaponidx", r.awakeweaponidx, weapons, "Weapon");
    c.Range(i, "skillgrade", r.skillgrade, 0, 4, "grade");
    c.AtLeast(i, "awakemaxnum", r.awakemaxnum, 1);
    c.AtLeast(i, "cooltime", r.cooltime, 0);
    c.AtLeast(i, "usecost", r.usecost, 0);
    // Targets and hits are multiplied in the raid limit; a zero in either would make the skill
    // count for nothing there.
    c.AtLeast(i, "targetcount", r.targetcount, 1);
    c.AtLeast(i, "hitcount", r.hitcount, 1);
    c.AtLeast(i, "targetrange", r.targetrange, 0.1);
  }
}

template <class Row, class EffectOf>
void CheckItems(const Sheet<Row>& sheet, const char* effectColumn, EffectOf effectOf, const GameSheets& s,
                std::vector<SheetError>& errors) {
  // Shared by weapons and magic books. They differ only in the column that holds the effect id,
  // which is why its name and its getter are passed in; both point into the WeaponEffect sheet.
  RowChecker c(sheet, errors);
  c.IdsInOrder("id", byId);
  const auto effects = KeySet(s.weaponEffectTable, byId);
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    c.Refers(i, effectColumn, effectOf(r), effects, "WeaponEffect");
    c.Range(i, "grade", r.grade, 0, 4, "grade");
    c.AtLeast(i, "requireupgrade", r.requireupgrade, 0);
    c.AtLeast(i, "maxlevel", r.maxlevel, 1);
    const float weights[] = {r.gachalv1, r.gachalv2, r.gachalv3, r.gachalv4, r.gachalv5};
    // The names must stay in the same order as the weights above, because index k picks the value
    // from one array and the reported column from the other.
    const char* names[] = {"gachalv1", "gachalv2", "gachalv3", "gachalv4", "gachalv5"};
    for (int k = 0; k < 5; ++k) {
      c.AtLeast(i, names[k], weights[k], 0);
    }
    if (r.stringid.empty()) {
      c.Error(i, "stringid", "is empty");
    }
  }
}

void CheckEffects(const GameSheets& s, std::vector<SheetError>& errors) {
  // An effect type outside the range would be dropped silently when the raid limit is added up, so
  // it is reported here.
  RowChecker c(s.weaponEffectTable, errors);
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    c.StatusType(i, "equipeffecttype1", r.equipeffecttype1);
    c.StatusType(i, "equipeffecttype2", r.equipeffecttype2);
    c.StatusType(i, "haseffecttype1", r.haseffecttype1);
    c.StatusType(i, "haseffecttype2", r.haseffecttype2);
  }
  RowChecker b(s.magicBookTable, errors);
  for (std::size_t i = 0; i < b.rows().size(); ++i) {
    b.StatusType(i, "collectionabiltype", b.rows()[i].collectionabiltype);
    // A top collection level of 0 is accepted, unlike an item's maxlevel, which must be at least
    // 1.
    b.AtLeast(i, "collectionabiltmaxlevel", b.rows()[i].collectionabiltmaxlevel, 0);
  }
}

void CheckStages(const GameSheets& s, const std::filesystem::path& mapDir, std::vector<SheetError>& errors) {
  RowChecker c(s.stageMapTable, errors);
  c.IdsInOrder("id", byId);
  if (c.rows().empty() && !s.stageMapTable.SheetName.empty()) {
    c.FileError("has no stage; the field needs at least map 0");
  }
  const auto enemies = KeySet(s.enemyTable, byId);
  // Sets, so that a layout or theme shared by many stages is opened and checked once and its
  // problems appear once.
  std::set<int> presets;
  std::set<int> themas;
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    c.Refers(i, "monsterid1", r.monsterid1, enemies, "EnemyTable");
    c.Refers(i, "monsterid2", r.monsterid2, enemies, "EnemyTable");
    c.AtLeast(i, "spawnamountperplatform", r.spawnamountperplatform, 1);
    c.AtLeast(i, "spawndelay", r.spawndelay, 0);
    c.AtLeast(i, "magicstoneamount", r.magicstoneamount, 0);
    c.Range(i, "mapthema", r.mapthema, 0, kMapThemaCount - 1, "map theme");
    if (!std::filesystem::exists(mapDir / "StageMap" / (std::to_string(r.mappreset) + ".json"))) {
      // A missing layout is reported at the stage that names it and kept out of `presets`, so
      // CheckMapFile does not report it a second time.
      c.Error(i, "mappreset", "no map layout StageMap/" + std::to_string(r.mappreset) + ".json");
    } else {
      presets.insert(r.mappreset);
    }
    // A theme outside the range already has its error from the Range check above; no file is
    // looked up for it.
    if (r.mapthema >= 0 && r.mapthema < kMapThemaCount) {
      themas.insert(r.mapthema);
    }
  }
  // Runs after the loop over the stages, once the full set of layouts is known.
  for (int preset : presets) {
    CheckMapFile(mapDir, "StageMap/" + std::to_string(preset), "", errors);
  }
  for (int thema : themas) {
    CheckThemaFile(mapDir, thema, errors);
  }
}

void CheckMissions(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker c(s.dailyMission, errors);
  std::set<int> ids;
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    // Together with the unique ids from CheckKeys and the search for missing ones below, this
    // allows exactly one row for each key from 0 to 14.
    c.Range(i, "id", r.id, 0, kDailyMissionKeyCount - 1, "DailyMissionKey");
    ids.insert(r.id);
    c.AtLeast(i, "rewardrequire", r.rewardrequire, 1);
    c.AtLeast(i, "rewardvalue", r.rewardvalue, 0);
    if (r.stringid.empty()) {
      c.Error(i, "stringid", "is empty");
    }
  }
  for (int key = 0; key < kDailyMissionKeyCount; ++key) {
    if (!ids.contains(key) && !s.dailyMission.SheetName.empty()) {
      c.FileError("no mission for DailyMissionKey " + std::to_string(key));
    }
  }
}

void CheckStatus(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker c(s.statusTable, errors);
  std::set<std::string> keys;
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    keys.insert(r.key);
    c.Range(i, "statuswhere", r.statuswhere, 0, 2, "StatusWhere");
    c.StatusType(i, "statustype", r.statustype);
    c.AtLeast(i, "maxlv", r.maxlv, 1);
  }
  // Looks from the code's side: the loop above checks the rows that exist, this one finds the keys
  // that have none.
  for (const char* key : kStatusKeys) {
    if (!keys.contains(key) && !s.statusTable.SheetName.empty()) {
      c.FileError(std::string("no row for the status key ") + key);
    }
  }
}

// Pets and costumes 0..3 are named by Item_Type pet0..pet3 and costume0..costume3.
template <class Row>
void CheckNamedFour(const Sheet<Row>& sheet, const char* prefix, std::vector<SheetError>& errors) {
  RowChecker c(sheet, errors);
  std::set<int> ids;
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    const auto& r = c.rows()[i];
    ids.insert(r.id);
    // For the prefix "pet", id 2 must have the stringid "pet2". Ids above 3 are free to use other
    // names.
    const std::string expected = prefix + std::to_string(r.id);
    if (r.id >= 0 && r.id <= 3 && r.stringid != expected) {
      c.Error(i, "stringid", "\"" + r.stringid + "\" must be \"" + expected + "\"");
    }
  }
  for (int id = 0; id <= 3; ++id) {
    if (!ids.contains(id) && !sheet.SheetName.empty()) {
      c.FileError("no row with id " + std::to_string(id) + " (" + prefix + std::to_string(id) + ")");
    }
  }
}

void CheckPetsAndCostumes(const GameSheets& s, std::vector<SheetError>& errors) {
  CheckNamedFour(s.petTable, "pet", errors);
  CheckNamedFour(s.costume, "costume", errors);
  // A second checker on the pet sheet, for the rules that costumes do not share.
  RowChecker p(s.petTable, errors);
  for (std::size_t i = 0; i < p.rows().size(); ++i) {
    const auto& r = p.rows()[i];
    p.Range(i, "petgettype", r.petgettype, 0, 2, "PetGetType");
    p.StatusType(i, "hastype1", r.hastype1);
    p.StatusType(i, "hastype2", r.hastype2);
    // The companion and the cells treat pet 0 as the ad rental and nothing else as one.
    if (r.id == 0 && (r.petgettype != 0 || r.price != -1)) {
      p.Error(i, "price", "pet 0 is the ad rental: petgettype 0 (Ad) and price -1");
    } else if (r.id != 0 && r.price == -1) {
      // Tested before the gem rule, so a gem pet priced at -1 gets this message and not two.
      p.Error(i, "price", "-1 marks the ad rental, which only pet 0 is");
    } else if (r.petgettype == 1 && r.price <= 0) {
      p.Error(i, "price", "a gem pet needs a price above 0");
    }
    // Depends on the kind and not on the id, so any pet marked as an ad rental needs a time of at
    // least 1.
    if (r.petgettype == 0) {
      p.AtLeast(i, "time", r.time, 1);
    }
  }
  RowChecker c(s.costume, errors);
  for (std::size_t i = 0; i < c.rows().size(); ++i) {
    c.Range(i, "slotnum", c.rows()[i].slotnum, 1, 12, "slot count");
  }
  // The option draw stores (position - 1) as the option id, so row p must carry id p - 1: the first
  // row is the empty option -1.
  RowChecker a(s.costumeAbility, errors);
  a.IdsInOrder("id", byId, -1);
  for (std::size_t i = 0; i < a.rows().size(); ++i) {
    const auto& r = a.rows()[i];
    // The empty option in the first row goes through these checks as well, so it too needs a type
    // from 0 to 15.
    a.StatusType(i, "abilitytype", r.abilitytype);
    a.AtLeast(i, "prob", r.prob, 0);
    a.AtLeast(i, "grade", r.grade, 0);
  }
}

void CheckRewards(const GameSheets& s, std::vector<SheetError>& errors) {
  RowChecker d(s.dailyPass, errors);
  for (std::size_t i = 0; i < d.rows().size(); ++i) {
    d.ItemType(i, "reward1", d.rows()[i].reward1);
    d.ItemType(i, "reward2", d.rows()[i].reward2);
    d.AtLeast(i, "unlockamount", d.rows()[i].unlockamount, 0);
  }
  RowChecker l(s.levelPass, errors);
  // Holds the first product seen for each group, and later rows are compared with it. If a group's
  // rows hold "a", "a" and "b", only the third is reported. An empty shopid is reported but never
  // stored as the group's product.
  std::map<int, std::string> groupShop;
  for (std::size_t i = 0; i < l.rows().size(); ++i) {
    const auto& r = l.rows()[i];
    l.ItemType(i, "reward1", r.reward1);
    l.ItemType(i, "reward2", r.reward2);
    if (r.shopid.empty()) {
      l.Error(i, "shopid", "is empty; every group needs its pass product");
    } else if (auto [it, inserted] = groupShop.emplace(r.group, r.shopid); !inserted && it->second != r.shopid) {
      l.Error(i, "shopid", "\"" + r.shopid + "\" differs from \"" + it->second + "\" of the same group");
    }
  }
  RowChecker t(s.towerTable, errors);
  t.IdsInOrder("id", byId);
  const auto templates = KeySet(s.enemyTemplate, [](const EnemyTemplateData& r) { return r.name; });
  for (std::size_t i = 0; i < t.rows().size(); ++i) {
    const auto& r = t.rows()[i];
    t.Refers(i, "materialtype", r.materialtype, templates, "EnemyTemplate (name)");
    t.ItemType(i, "rewardtype", r.rewardtype);
    // A clear pays through the goods and memory columns only; anything else would be lost.
    if (IsItemType(r.rewardtype) && r.rewardtype > 4) {  // past Ticket
      t.Error(i, "rewardtype",
              std::to_string(r.rewardtype) +
                  " is not a kind a floor can pay (0 to 4: gold, gems, magic stones, memory, tickets)");
    }
    t.AtLeast(i, "spawnnum", r.spawnnum, 1);
    t.AtLeast(i, "hp", r.hp, 1);
  }
  RowChecker b(s.bossTable, errors);
  b.IdsInOrder("id", byId);  // boss ids are positions in the boss icon list
  for (std::size_t i = 0; i < b.rows().size(); ++i) {
    const auto& r = b.rows()[i];
    b.RewardLists(i, r.rewardtypes, "rewardmaxvalues", r.rewardmaxvalues);
    b.AtLeast(i, "hp", r.hp, 1);
    b.AtLeast(i, "rewardmaxhp", r.rewardmaxhp, 1);
    // A second lower limit on the same column: with rewardminhp at 500, a rewardmaxhp of 400
    // passes the line above and fails here.
    b.AtLeast(i, "rewardmaxhp", r.rewardmaxhp, r.rewardminhp);
  }
  RowChecker r(s.bonusRoulette, errors);
  for (std::size_t i = 0; i < r.rows().size(); ++i) {
    const auto& row = r.rows()[i];
    r.ItemType(i, "itemtype", row.itemtype);
    r.AtLeast(i, "prob", row.prob, 0);
    // A `max` equal to `min` passes, which makes the amount a fixed one.
    r.AtLeast(i, "max", row.max, row.min);
  }
  RowChecker p(s.inAppPurchase, errors);
  for (std::size_t i = 0; i < p.rows().size(); ++i) {
    const auto& row = p.rows()[i];
    // The amounts are matched to the kinds by position, as in the boss sheet, but they stand in
    // the column "rewardvalues".
    p.RewardLists(i, row.rewardtypes, "rewardvalues", row.rewardvalues);
    p.Range(i, "buytype", row.buytype, 0, 7, "BuyType");
    p.Range(i, "shopcategory", row.shopcategory, 0, 3, "ShopCategory");
    p.Range(i, "grade", row.grade, 0, 4, "grade");
    if (row.productid.empty()) {
      p.Error(i, "productid", "is empty");
    }
  }
}

}  // namespace

std::string DataCheckReport::ToString() const {
  // Gives a line of text even without errors, so an empty result cannot be used as the sign of
  // success.
  if (errors.empty()) {
    return "game data: every check passed\n";
  }
  std::string text = "game data: " + std::to_string(errors.size()) + " problem(s)\n";
  for (const auto& error : errors) {
    text += error.ToString() + "\n";
  }
  return text;
}

// Appends to `errors` without clearing it, so problems found earlier stay in front. No check stops
// the ones after it, and a single run therefore shows the problems of all topics.
void DataCheck::CheckSheets(const GameSheets& sheets, const std::filesystem::path& mapDir,
                            std::vector<SheetError>& errors) {
  CheckKeys(sheets, errors);
  CheckEnemies(sheets, errors);
  CheckSkills(sheets, errors);
  CheckItems(
      sheets.weaponTable, "weaponeffectid", [](const WeaponData& r) { return r.weaponeffectid; }, sheets, errors);
  CheckItems(
      sheets.magicBookTable, "magicbookeffectid", [](const MagicBookData& r) { return r.magicbookeffectid; }, sheets,
      errors);
  CheckEffects(sheets, errors);
  CheckStages(sheets, mapDir, errors);
  CheckMissions(sheets, errors);
  CheckStatus(sheets, errors);
  CheckPetsAndCostumes(sheets, errors);
  CheckRewards(sheets, errors);
  // These maps are checked whatever the sheets contain, since no sheet row names them.
  for (const char* mode : kContentsMaps) {
    CheckMapFile(mapDir, std::string("ContentsMap/") + mode, mode, errors);
  }
}

DataCheckReport DataCheck::Load(const std::filesystem::path& assetDir, GameSheets& sheets) {
  DataCheckReport report;
  // Replaces whatever `sheets` held before. The checks also run after loading errors, on whatever
  // was loaded, so a caller has to look at the report before using the sheets.
  sheets = SheetLoader::LoadAll(assetDir / "sheets", report.errors);
  CheckSheets(sheets, assetDir / "maps", report.errors);
  return report;
}

DataCheckReport DataCheck::Run(const std::filesystem::path& assetDir) {
  // The sheets are dropped on return; this entry point is for callers that want only the report.
  GameSheets sheets;
  return Load(assetDir, sheets);
}

}  // namespace mageborn
