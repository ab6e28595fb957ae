/*
 * Turns a parsed CSV table into typed rows. A static list per row type pairs header names with the
 * struct members they fill; Read matches the file's header against that list, and ReadCell then
 * picks a parser from the member's C++ type. Problems are appended to the caller's error list with
 * file, row and column while reading goes on, so one run can report many. A bad header yields no
 * rows at all, and a bad record is left out. The templates are instantiated at the end for the row
 * types in use.
 */
#include "game/data/sheets/SheetReader.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <type_traits>
#include <variant>

#include "game/data/sheets/GameSheets.h"

namespace mageborn {

namespace {

// Ties a header name to a member of Row. The member pointer carries the type, so the struct's
// declaration decides how a cell is parsed: changing a member from int to float also changes what
// its cells may contain.
template <class Row>
struct Column {
  const char* name;
  // The member types a sheet row may use. A new one needs an alternative here and a branch in
  // ReadCell, whose final else takes whatever is left as a list of floats.
  std::variant<int Row::*, float Row::*, bool Row::*, std::string Row::*, std::vector<int> Row::*,
               std::vector<float> Row::*>
      field;
};

// Declared without a general body, so a row type that lacks a specialization fails at build time
// instead of reading nothing. The names must equal the CSV header exactly, including case. The
// order sets the order of ColumnNames and of the errors within a row, but not the order the file
// must have.
template <class Row>
const std::vector<Column<Row>>& Columns();

template <>
const std::vector<Column<EnemyTableData>>& Columns<EnemyTableData>() {
  // Built on the first call and shared afterwards, so returning a reference is valid for the rest
  // of the program. The other specializations do the same.
  static const std::vector<Column<EnemyTableData>> columns = {
      {"id", &EnemyTableData::id},
      {"color", &EnemyTableData::color},
      {"templatename", &EnemyTableData::templatename},
      {"name", &EnemyTableData::name},
      {"attackpower", &EnemyTableData::attackpower},
      {"movespeed", &EnemyTableData::movespeed},
      {"hp", &EnemyTableData::hp},
      {"exp", &EnemyTableData::exp},
      {"gold", &EnemyTableData::gold},
      {"gold_fac", &EnemyTableData::gold_fac},
      {"collectionabiltype", &EnemyTableData::collectionabiltype},
      {"collectionmaxlevel", &EnemyTableData::collectionmaxlevel},
      {"collectionneedamount", &EnemyTableData::collectionneedamount},
      {"stoneprice", &EnemyTableData::stoneprice},
      {"collectionabilvalue", &EnemyTableData::collectionabilvalue},
      {"usecollection", &EnemyTableData::usecollection},
      {"knockbackpower", &EnemyTableData::knockbackpower},
      {"useonedamage", &EnemyTableData::useonedamage},
      {"ishardenemy", &EnemyTableData::ishardenemy},
      {"collectionkey", &EnemyTableData::collectionkey},
  };
  return columns;
}

// A column is required as soon as it is listed: a CSV without it is rejected whole. Add the struct
// member, the entry and the CSV column together.
template <>
const std::vector<Column<SkillTableData>>& Columns<SkillTableData>() {
  static const std::vector<Column<SkillTableData>> columns = {
      {"id", &SkillTableData::id},
      {"skillclassname", &SkillTableData::skillclassname},
      {"skillname", &SkillTableData::skillname},
      {"skilldesc", &SkillTableData::skilldesc},
      {"skillicon", &SkillTableData::skillicon},
      {"awakemaxnum", &SkillTableData::awakemaxnum},
      {"movedelay", &SkillTableData::movedelay},
      {"cooltime", &SkillTableData::cooltime},
      {"usecost", &SkillTableData::usecost},
      {"damageper", &SkillTableData::damageper},
      {"damageaddvalue", &SkillTableData::damageaddvalue},
      {"targetcount", &SkillTableData::targetcount},
      {"hitcount", &SkillTableData::hitcount},
      {"activeoffset", &SkillTableData::activeoffset},
      {"targetrange", &SkillTableData::targetrange},
      {"skillgrade", &SkillTableData::skillgrade},
      {"awakeweaponidx", &SkillTableData::awakeweaponidx},
      {"awakeweaponreqcount", &SkillTableData::awakeweaponreqcount},
      {"activeeffectname1", &SkillTableData::activeeffectname1},
      {"activeeffectname2", &SkillTableData::activeeffectname2},
      {"hiteffectname", &SkillTableData::hiteffectname},
      {"skilltype", &SkillTableData::skilltype},
      {"displayorder", &SkillTableData::displayorder},
      {"soundname", &SkillTableData::soundname},
  };
  return columns;
}

// The gacha columns are separate members, not a '|' list, so a further level needs a new entry
// here.
template <>
const std::vector<Column<WeaponData>>& Columns<WeaponData>() {
  static const std::vector<Column<WeaponData>> columns = {
      {"id", &WeaponData::id},
      {"stringid", &WeaponData::stringid},
      {"name", &WeaponData::name},
      {"grade", &WeaponData::grade},
      {"requireupgrade", &WeaponData::requireupgrade},
      {"upgradepricefactor", &WeaponData::upgradepricefactor},
      {"maxlevel", &WeaponData::maxlevel},
      {"weaponeffectid", &WeaponData::weaponeffectid},
      {"gachaitem", &WeaponData::gachaitem},
      {"gachalv1", &WeaponData::gachalv1},
      {"gachalv2", &WeaponData::gachalv2},
      {"gachalv3", &WeaponData::gachalv3},
      {"gachalv4", &WeaponData::gachalv4},
      {"gachalv5", &WeaponData::gachalv5},
  };
  return columns;
}

// Note the spelling "collectionabiltmaxlevel", which the CSV header must repeat; the enemy sheet's
// similar column is "collectionmaxlevel".
template <>
const std::vector<Column<MagicBookData>>& Columns<MagicBookData>() {
  static const std::vector<Column<MagicBookData>> columns = {
      {"id", &MagicBookData::id},
      {"stringid", &MagicBookData::stringid},
      {"name", &MagicBookData::name},
      {"grade", &MagicBookData::grade},
      {"requireupgrade", &MagicBookData::requireupgrade},
      {"upgradepricefactor", &MagicBookData::upgradepricefactor},
      {"maxlevel", &MagicBookData::maxlevel},
      {"magicbookeffectid", &MagicBookData::magicbookeffectid},
      {"gachaitem", &MagicBookData::gachaitem},
      {"gachalv1", &MagicBookData::gachalv1},
      {"gachalv2", &MagicBookData::gachalv2},
      {"gachalv3", &MagicBookData::gachalv3},
      {"gachalv4", &MagicBookData::gachalv4},
      {"gachalv5", &MagicBookData::gachalv5},
      {"collectionabiltype", &MagicBookData::collectionabiltype},
      {"collectionabiltmaxlevel", &MagicBookData::collectionabiltmaxlevel},
      {"collectionvalue", &MagicBookData::collectionvalue},
  };
  return columns;
}

// Each effect is spread over a type, a base and a value column with the same number suffix; a
// wrong member in a pair of the same C++ type would compile and read silently into the wrong
// place.
template <>
const std::vector<Column<WeaponEffectData>>& Columns<WeaponEffectData>() {
  static const std::vector<Column<WeaponEffectData>> columns = {
      {"id", &WeaponEffectData::id},
      {"description", &WeaponEffectData::description},
      {"equipeffecttype1", &WeaponEffectData::equipeffecttype1},
      {"equipeffectbase1", &WeaponEffectData::equipeffectbase1},
      {"equipeffectvalue1", &WeaponEffectData::equipeffectvalue1},
      {"equipeffecttype2", &WeaponEffectData::equipeffecttype2},
      {"equipeffectbase2", &WeaponEffectData::equipeffectbase2},
      {"equipeffectvalue2", &WeaponEffectData::equipeffectvalue2},
      {"haseffecttype1", &WeaponEffectData::haseffecttype1},
      {"haseffectbase1", &WeaponEffectData::haseffectbase1},
      {"haseffectvalue1", &WeaponEffectData::haseffectvalue1},
      {"haseffecttype2", &WeaponEffectData::haseffecttype2},
      {"haseffectbase2", &WeaponEffectData::haseffectbase2},
      {"haseffectvalue2", &WeaponEffectData::haseffectvalue2},
  };
  return columns;
}

// The two monster columns are read as plain cells; whether they name existing rows is a matter for
// the checks over whole sheets.
template <>
const std::vector<Column<StageMapData>>& Columns<StageMapData>() {
  static const std::vector<Column<StageMapData>> columns = {
      {"id", &StageMapData::id},
      {"mappreset", &StageMapData::mappreset},
      {"spawnamountperplatform", &StageMapData::spawnamountperplatform},
      {"spawndelay", &StageMapData::spawndelay},
      {"mapthema", &StageMapData::mapthema},
      {"monsterid1", &StageMapData::monsterid1},
      {"monsterid2", &StageMapData::monsterid2},
      {"magicstoneamount", &StageMapData::magicstoneamount},
  };
  return columns;
}

// This sheet starts with "key" and has no "id" column, so an "id" header would be reported as
// unknown.
template <>
const std::vector<Column<StatusSettingData>>& Columns<StatusSettingData>() {
  static const std::vector<Column<StatusSettingData>> columns = {
      {"key", &StatusSettingData::key},
      {"description", &StatusSettingData::description},
      {"statuswhere", &StatusSettingData::statuswhere},
      {"maxlv", &StatusSettingData::maxlv},
      {"active", &StatusSettingData::active},
      {"ispercent", &StatusSettingData::ispercent},
      {"basevalue", &StatusSettingData::basevalue},
      {"addvalue", &StatusSettingData::addvalue},
      {"destable", &StatusSettingData::destable},
      {"statustype", &StatusSettingData::statustype},
  };
  return columns;
}

// The prices and types are int members and refuse a fraction such as "1.5", while time, movespeed
// and the hasvalue columns are float.
template <>
const std::vector<Column<PetTableData>>& Columns<PetTableData>() {
  static const std::vector<Column<PetTableData>> columns = {
      {"id", &PetTableData::id},
      {"stringid", &PetTableData::stringid},
      {"name", &PetTableData::name},
      {"price", &PetTableData::price},
      {"time", &PetTableData::time},
      {"movespeed", &PetTableData::movespeed},
      {"hastype1", &PetTableData::hastype1},
      {"hasvalue1", &PetTableData::hasvalue1},
      {"hastype2", &PetTableData::hastype2},
      {"hasvalue2", &PetTableData::hasvalue2},
      {"petgettype", &PetTableData::petgettype},
  };
  return columns;
}

// Two entries per line are only layout; the list still runs left to right.
template <>
const std::vector<Column<CostumeData>>& Columns<CostumeData>() {
  static const std::vector<Column<CostumeData>> columns = {
      {"id", &CostumeData::id},           {"stringid", &CostumeData::stringid},
      {"name", &CostumeData::name},       {"resource", &CostumeData::resource},
      {"slotnum", &CostumeData::slotnum}, {"description", &CostumeData::description},
  };
  return columns;
}

// Reading checks the form of a cell, not its range, so any parsable prob is accepted at this
// stage.
template <>
const std::vector<Column<CostumeAbilityData>>& Columns<CostumeAbilityData>() {
  static const std::vector<Column<CostumeAbilityData>> columns = {
      {"id", &CostumeAbilityData::id},
      {"abilitytype", &CostumeAbilityData::abilitytype},
      {"abilityvalue", &CostumeAbilityData::abilityvalue},
      {"prob", &CostumeAbilityData::prob},
      {"grade", &CostumeAbilityData::grade},
      {"description", &CostumeAbilityData::description},
  };
  return columns;
}

// Both stringid and title are listed, and neither can stand in for the other when a header is
// missing.
template <>
const std::vector<Column<DailyMissionData>>& Columns<DailyMissionData>() {
  static const std::vector<Column<DailyMissionData>> columns = {
      {"id", &DailyMissionData::id},
      {"stringid", &DailyMissionData::stringid},
      {"title", &DailyMissionData::title},
      {"rewardrequire", &DailyMissionData::rewardrequire},
      {"rewardtype", &DailyMissionData::rewardtype},
      {"rewardvalue", &DailyMissionData::rewardvalue},
  };
  return columns;
}

// Headers with an underscore, such as "reward1_value", are matched literally like the rest.
template <>
const std::vector<Column<DailyPassData>>& Columns<DailyPassData>() {
  static const std::vector<Column<DailyPassData>> columns = {
      {"id", &DailyPassData::id},           {"unlockamount", &DailyPassData::unlockamount},
      {"reward1", &DailyPassData::reward1}, {"reward1_value", &DailyPassData::reward1_value},
      {"reward2", &DailyPassData::reward2}, {"reward2_value", &DailyPassData::reward2_value},
  };
  return columns;
}

// The reward kinds are int but their values float, so "2.5" is valid in reward1_value and an error
// in reward1. The shopid text is later compared exactly with a productid.
template <>
const std::vector<Column<LevelPassData>>& Columns<LevelPassData>() {
  static const std::vector<Column<LevelPassData>> columns = {
      {"id", &LevelPassData::id},
      {"group", &LevelPassData::group},
      {"unlocklevel", &LevelPassData::unlocklevel},
      {"reward1", &LevelPassData::reward1},
      {"reward1_value", &LevelPassData::reward1_value},
      {"reward2", &LevelPassData::reward2},
      {"reward2_value", &LevelPassData::reward2_value},
      {"shopid", &LevelPassData::shopid},
  };
  return columns;
}

// rewardtypes and rewardvalues are int lists such as "1|2". Their lengths are not compared here;
// PurchaseCatalog::Product refuses a row where they differ. bonusratio is a string, so its content
// is not checked as a number.
template <>
const std::vector<Column<InAppPurchaseData>>& Columns<InAppPurchaseData>() {
  static const std::vector<Column<InAppPurchaseData>> columns = {
      {"id", &InAppPurchaseData::id},
      {"productid", &InAppPurchaseData::productid},
      {"issubscribeitem", &InAppPurchaseData::issubscribeitem},
      {"title", &InAppPurchaseData::title},
      {"description", &InAppPurchaseData::description},
      {"rewardtypes", &InAppPurchaseData::rewardtypes},
      {"rewardvalues", &InAppPurchaseData::rewardvalues},
      {"buytype", &InAppPurchaseData::buytype},
      {"price", &InAppPurchaseData::price},
      {"shopcategory", &InAppPurchaseData::shopcategory},
      {"grade", &InAppPurchaseData::grade},
      {"bonusratio", &InAppPurchaseData::bonusratio},
  };
  return columns;
}

// rewardtypes and rewardmaxvalues are separate columns, and nothing in the reader pairs them up.
template <>
const std::vector<Column<BossTableData>>& Columns<BossTableData>() {
  static const std::vector<Column<BossTableData>> columns = {
      {"id", &BossTableData::id},
      {"stringid", &BossTableData::stringid},
      {"name", &BossTableData::name},
      {"title", &BossTableData::title},
      {"description", &BossTableData::description},
      {"hp", &BossTableData::hp},
      {"rewardminhp", &BossTableData::rewardminhp},
      {"rewardmaxhp", &BossTableData::rewardmaxhp},
      {"attackpowermin", &BossTableData::attackpowermin},
      {"attackpowermax", &BossTableData::attackpowermax},
      {"islock", &BossTableData::islock},
      {"rewardtypes", &BossTableData::rewardtypes},
      {"rewardmaxvalues", &BossTableData::rewardmaxvalues},
  };
  return columns;
}

// The names must stay unique within a list, since header positions are stored by name.
template <>
const std::vector<Column<TowerTableData>>& Columns<TowerTableData>() {
  static const std::vector<Column<TowerTableData>> columns = {
      {"id", &TowerTableData::id},
      {"materialtype", &TowerTableData::materialtype},
      {"rewardtype", &TowerTableData::rewardtype},
      {"rewardvalue", &TowerTableData::rewardvalue},
      {"spawnnum", &TowerTableData::spawnnum},
      {"hp", &TowerTableData::hp},
      {"attackpower", &TowerTableData::attackpower},
      {"movespeed", &TowerTableData::movespeed},
      {"knockbackpower", &TowerTableData::knockbackpower},
  };
  return columns;
}

// min and max are read independently, so a row with min above max passes the reader.
template <>
const std::vector<Column<BonusRouletteData>>& Columns<BonusRouletteData>() {
  static const std::vector<Column<BonusRouletteData>> columns = {
      {"id", &BonusRouletteData::id},   {"itemtype", &BonusRouletteData::itemtype}, {"prob", &BonusRouletteData::prob},
      {"min", &BonusRouletteData::min}, {"max", &BonusRouletteData::max},
  };
  return columns;
}

// The description is kept exactly as the CSV parser delivers it, outer spaces included.
template <>
const std::vector<Column<LoadingTipData>>& Columns<LoadingTipData>() {
  static const std::vector<Column<LoadingTipData>> columns = {
      {"id", &LoadingTipData::id},
      {"description", &LoadingTipData::description},
  };
  return columns;
}

// The number column is called "idx" here, not "id" as in most sheets.
template <>
const std::vector<Column<BadWordData>>& Columns<BadWordData>() {
  static const std::vector<Column<BadWordData>> columns = {
      {"idx", &BadWordData::idx},
      {"text", &BadWordData::text},
  };
  return columns;
}

// Rows are identified by name rather than a number. mover is read as free text, so a value other
// than "walk" or "fly" is no error at this point.
template <>
const std::vector<Column<EnemyTemplateData>>& Columns<EnemyTemplateData>() {
  static const std::vector<Column<EnemyTemplateData>> columns = {
      {"name", &EnemyTemplateData::name},   {"mover", &EnemyTemplateData::mover},
      {"width", &EnemyTemplateData::width}, {"height", &EnemyTemplateData::height},
      {"skin", &EnemyTemplateData::skin},
  };
  return columns;
}

// Removes spaces and tabs at both ends and keeps those inside; other characters such as a carriage
// return stay. In a string of space, tab, "ab c" and space, first is 2 and last is 5, so four
// characters are copied.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // A blank cell must end here, because first would be npos and useless as a start for substr.
  if (first == std::string::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Accepts a decimal whole number with optional outer blanks. On false, problem holds the message
// and out must not be used, as it may already hold the leading digits of a rejected cell.
bool ParseInt(const std::string& raw, int& out, std::string& problem) {
  const std::string text = Trim(raw);
  if (text.empty()) {
    problem = "empty cell; write a whole number such as 0";
    return false;
  }
  // from_chars does not accept a leading plus, so it is skipped by hand.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // "2147483648" ends here, one above the largest int; it gets its own message because the text is
  // a number.
  if (ec == std::errc::result_out_of_range) {
    problem = "\"" + raw + "\" is out of the 32-bit whole-number range";
    return false;
  }
  // from_chars stops at the first character it cannot use and still succeeds, so "12abc" or "12.0"
  // is caught only by ptr not having reached the end.
  if (ec != std::errc() || ptr != end) {
    problem = "\"" + raw + "\" is not a whole number";
    return false;
  }
  return true;
}

// Unlike ParseInt, this writes out only after all tests have passed.
bool ParseFloat(const std::string& raw, float& out, std::string& problem) {
  const std::string text = Trim(raw);
  if (text.empty()) {
    problem = "empty cell; write a number such as 0";
    return false;
  }
  // strtof rather than from_chars: it also takes "1e6" and "+3", as spreadsheets write them.
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // make a good cell look bad.
  errno = 0;
  // Reads the decimal point of the current C locale, which is '.' unless the program has changed
  // it.
  const float value = std::strtof(text.c_str(), &end);
  // Text left over after the number, as in "3.5kg", stops end early. The prefix tests refuse
  // hexadecimal forms that strtof would otherwise read.
  if (end != text.c_str() + text.size() || text.starts_with("0x") || text.starts_with("-0x")) {
    problem = "\"" + raw + "\" is not a number";
    return false;
  }
  // "1e40" is too large for a float and reports ERANGE. "inf" and "nan" parse without a range
  // error, so isfinite is needed for them.
  if (errno == ERANGE || !std::isfinite(value)) {
    problem = "\"" + raw + "\" is not a finite 32-bit number";
    return false;
  }
  out = value;
  return true;
}

// Takes true, false, 1 and 0 in any letter case. An empty cell is an error, not false.
bool ParseBool(const std::string& raw, bool& out, std::string& problem) {
  std::string text = Trim(raw);
  for (auto& c : text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which non-ASCII
    // bytes can have where char is signed.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  problem = "\"" + raw + "\" is not TRUE or FALSE";
  return false;
}

// Splits a cell at '|' and gives the pieces to parseOne. "10|20|30" has bars at 2 and 5, so the
// items start at 0, 3 and 6. On failure out keeps the items read so far, which is harmless since
// Read drops the row.
template <class T, class ParseOne>
bool ParseList(const std::string& raw, std::vector<T>& out, std::string& problem, ParseOne parseOne) {
  out.clear();
  // A blank cell is a valid empty list; without this test it would count as one empty item and
  // fail.
  if (Trim(raw).empty()) {
    return true;
  }
  std::size_t start = 0;
  // Counts from 1 for the message: "1||3" is reported as list item 2 with an empty cell, and so is
  // the end of "1|".
  int position = 1;
  while (true) {
    const auto bar = raw.find('|', start);
    // The last item has no bar after it and runs to the end of the cell. Blanks around an item are
    // removed by the number parsers.
    const std::string item = raw.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    T value{};
    std::string itemProblem;
    if (!parseOne(item, value, itemProblem)) {
      problem = "list item " + std::to_string(position) + ": " + itemProblem;
      return false;
    }
    out.push_back(value);
    // Tested after the item is stored, so the last one is not lost.
    if (bar == std::string::npos) {
      return true;
    }
    start = bar + 1;
    ++position;
  }
}

// Parses one cell into the member its column points to. False leaves the reason in problem, to
// which the caller adds the location.
template <class Row>
bool ReadCell(Row& row, const Column<Row>& column, const std::string& cell, std::string& problem) {
  return std::visit(
      [&](auto member) -> bool {
        // member is a pointer to member, so this refers to the actual field of row and the parsers
        // below write straight into it.
        auto& field = row.*member;
        using Field = std::decay_t<decltype(field)>;
        // if constexpr compiles just the branch that fits Field. With a plain if, ParseInt would
        // also have to compile for a string field.
        if constexpr (std::is_same_v<Field, int>) {
          return ParseInt(cell, field, problem);
        } else if constexpr (std::is_same_v<Field, float>) {
          return ParseFloat(cell, field, problem);
        } else if constexpr (std::is_same_v<Field, bool>) {
          return ParseBool(cell, field, problem);
        } else if constexpr (std::is_same_v<Field, std::string>) {
          // Text is copied untrimmed and cannot fail, so even an empty cell is accepted.
          field = cell;
          return true;
        } else if constexpr (std::is_same_v<Field, std::vector<int>>) {
          // ParseList takes its item type from the field, which must agree with the parser passed
          // along.
          return ParseList(cell, field, problem, ParseInt);
        } else {
          return ParseList(cell, field, problem, ParseFloat);
        }
      },
      column.field);
}

}  // namespace

// Converts a whole table, checking the header first because cells are found by column name. The
// returned sheet has its name even when it has no rows, and errors are added to whatever the list
// already holds.
template <class Row>
Sheet<Row> SheetReader::Read(const std::string& sheetName, const CsvTable& table, std::vector<SheetError>& errors) {
  Sheet<Row> sheet;
  sheet.SheetName = sheetName;
  const std::string file = sheetName + ".csv";
  const auto& columns = Columns<Row>();

  // Header: map each column of the row type to its position in the file.
  std::map<std::string, int> positions;
  // A flag instead of an early return, so that all header problems are reported together.
  bool headerOk = true;
  for (int i = 0; i < static_cast<int>(table.header.size()); ++i) {
    // Trimmed, so blanks around a header name do not make it unknown.
    const std::string name = Trim(table.header[i]);
    bool known = false;
    for (const auto& column : columns) {
      known = known || name == column.name;
    }
    if (!known) {
      // A misspelt header gives two errors: with "descripton" in LoadingTip.csv, that name is
      // unknown here and "description" is missing below.
      errors.push_back({file, 1, name, "unknown column (check the spelling against docs/sheets.md)"});
      headerOk = false;
    } else if (!positions.emplace(name, i).second) {
      errors.push_back({file, 1, name, "the column appears twice"});
      headerOk = false;
    }
  }
  // The opposite check: the loop above finds names the type does not have, this one finds names
  // the file does not have.
  for (const auto& column : columns) {
    if (!positions.contains(column.name)) {
      errors.push_back({file, 1, column.name, "missing column"});
      headerOk = false;
    }
  }
  // Past this point each listed column has exactly one position, which the cell lookup below
  // depends on.
  if (!headerOk) {
    return sheet;
  }

  for (const auto& record : table.records) {
    // With a different number of cells the positions from the header may be wrong or out of range,
    // so the record is skipped before any cell is read. A record with 3 cells under 2 headers
    // reads "has 3 cells but the header has 2".
    if (record.cells.size() != table.header.size()) {
      errors.push_back({file,
                        record.row,
                        {},
                        "has " + std::to_string(record.cells.size()) + " cells but the header has " +
                            std::to_string(table.header.size())});
      continue;
    }
    // A fresh row per record, so no value carries over from the previous one.
    Row row{};
    bool rowOk = true;
    for (const auto& column : columns) {
      std::string problem;
      // operator[] would insert position 0 for an unknown name; the header check rules that out.
      // The loop goes on after a bad cell so that the row's other mistakes show up too.
      if (!ReadCell(row, column, record.cells[positions[column.name]], problem)) {
        errors.push_back({file, record.row, column.name, problem});
        rowOk = false;
      }
    }
    if (rowOk) {
      // The two vectors grow together and share an index. If row 3 of rows 2 to 4 is bad,
      // dataArray has two entries and rowNumbers is 2, 4, so later checks can still point to the
      // right spreadsheet row.
      sheet.dataArray.push_back(std::move(row));
      sheet.rowNumbers.push_back(record.row);
    }
  }
  return sheet;
}

// Gives the expected header names in list order without needing a file.
template <class Row>
std::vector<std::string> SheetReader::ColumnNames() {
  std::vector<std::string> names;
  for (const auto& column : Columns<Row>()) {
    names.emplace_back(column.name);
  }
  return names;
}

// Read and ColumnNames are defined in this .cpp, so other source files can link only to the types
// instantiated below. A new sheet needs its row struct, a Columns specialization, this pair of
// lines, a GameSheets member and a line in SheetLoader::LoadAll.
template Sheet<EnemyTableData> SheetReader::Read<EnemyTableData>(const std::string&, const CsvTable&,
                                                                 std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<EnemyTableData>();
template Sheet<SkillTableData> SheetReader::Read<SkillTableData>(const std::string&, const CsvTable&,
                                                                 std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<SkillTableData>();
template Sheet<WeaponData> SheetReader::Read<WeaponData>(const std::string&, const CsvTable&, std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<WeaponData>();
template Sheet<MagicBookData> SheetReader::Read<MagicBookData>(const std::string&, const CsvTable&,
                                                               std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<MagicBookData>();
template Sheet<WeaponEffectData> SheetReader::Read<WeaponEffectData>(const std::string&, const CsvTable&,
                                                                     std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<WeaponEffectData>();
template Sheet<StageMapData> SheetReader::Read<StageMapData>(const std::string&, const CsvTable&,
                                                             std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<StageMapData>();
template Sheet<StatusSettingData> SheetReader::Read<StatusSettingData>(const std::string&, const CsvTable&,
                                                                       std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<StatusSettingData>();
template Sheet<PetTableData> SheetReader::Read<PetTableData>(const std::string&, const CsvTable&,
                                                             std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<PetTableData>();
template Sheet<CostumeData> SheetReader::Read<CostumeData>(const std::string&, const CsvTable&,
                                                           std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<CostumeData>();
template Sheet<CostumeAbilityData> SheetReader::Read<CostumeAbilityData>(const std::string&, const CsvTable&,
                                                                         std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<CostumeAbilityData>();
template Sheet<DailyMissionData> SheetReader::Read<DailyMissionData>(const std::string&, const CsvTable&,
                                                                     std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<DailyMissionData>();
template Sheet<DailyPassData> SheetReader::Read<DailyPassData>(const std::string&, const CsvTable&,
                                                               std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<DailyPassData>();
template Sheet<LevelPassData> SheetReader::Read<LevelPassData>(const std::string&, const CsvTable&,
                                                               std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<LevelPassData>();
template Sheet<InAppPurchaseData> SheetReader::Read<InAppPurchaseData>(const std::string&, const CsvTable&,
                                                                       std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<InAppPurchaseData>();
template Sheet<BossTableData> SheetReader::Read<BossTableData>(const std::string&, const CsvTable&,
                                                               std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<BossTableData>();
template Sheet<TowerTableData> SheetReader::Read<TowerTableData>(const std::string&, const CsvTable&,
                                                                 std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<TowerTableData>();
template Sheet<BonusRouletteData> SheetReader::Read<BonusRouletteData>(const std::string&, const CsvTable&,
                                                                       std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<BonusRouletteData>();
template Sheet<LoadingTipData> SheetReader::Read<LoadingTipData>(const std::string&, const CsvTable&,
                                                                 std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<LoadingTipData>();
template Sheet<BadWordData> SheetReader::Read<BadWordData>(const std::string&, const CsvTable&,
                                                           std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<BadWordData>();
template Sheet<EnemyTemplateData> SheetReader::Read<EnemyTemplateData>(const std::string&, const CsvTable&,
                                                                       std::vector<SheetError>&);
template std::vector<std::string> SheetReader::ColumnNames<EnemyTemplateData>();

}  // namespace mageborn
