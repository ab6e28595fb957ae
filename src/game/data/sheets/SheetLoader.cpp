/*
 * Loads the CSV files of a directory into typed sheets. LoadOne reads a file whole, has CsvReader
 * split it into a table and passes that to SheetReader, which converts the cells; LoadAll repeats
 * this for the sheets of GameSheets. Failures at any of these stages go to the same error list,
 * and loading continues with the next sheet, so one run shows the problems of many files.
 */
#include "game/data/sheets/SheetLoader.h"

#include <fstream>
#include <sstream>

#include "game/data/sheets/CsvReader.h"
#include "game/data/sheets/SheetReader.h"

namespace mageborn {

// Returns a sheet in every case. After a missing file or a parse failure it has its name but no
// rows, so an empty result is no proof of an empty file; look at `errors`.
template <class Row>
Sheet<Row> SheetLoader::LoadOne(const std::filesystem::path& sheetDir, const std::string& sheetName,
                                std::vector<SheetError>& errors) {
  const std::string file = sheetName + ".csv";
  // Binary mode hands the parser the file's bytes unchanged, without line-end translation on
  // Windows.
  std::ifstream in(sheetDir / file, std::ios::binary);
  if (!in) {
    errors.push_back({file, 0, {}, "missing file (looked in " + sheetDir.string() + ")"});
    Sheet<Row> empty;
    empty.SheetName = sheetName;
    return empty;
  }
  std::ostringstream text;
  text << in.rdbuf();

  CsvTable table;
  SheetError error;
  if (!CsvReader::Parse(text.str(), table, error)) {
    // The parser sees only text, so the file name has to be filled in here before the error is
    // stored.
    error.file = file;
    errors.push_back(error);
    Sheet<Row> empty;
    empty.SheetName = sheetName;
    return empty;
  }
  return SheetReader::Read<Row>(sheetName, table, errors);
}

// The strings are file names without ".csv" and differ from some member names, such as "Weapon"
// for weaponTable. Errors are collected in this order.
GameSheets SheetLoader::LoadAll(const std::filesystem::path& sheetDir, std::vector<SheetError>& errors) {
  GameSheets s;
  s.enemyTable = LoadOne<EnemyTableData>(sheetDir, "EnemyTable", errors);
  s.skillTable = LoadOne<SkillTableData>(sheetDir, "SkillTable", errors);
  s.weaponTable = LoadOne<WeaponData>(sheetDir, "Weapon", errors);
  s.stageMapTable = LoadOne<StageMapData>(sheetDir, "StageMap", errors);
  s.dailyMission = LoadOne<DailyMissionData>(sheetDir, "DailyMission", errors);
  s.statusTable = LoadOne<StatusSettingData>(sheetDir, "StatusSetting", errors);
  s.weaponEffectTable = LoadOne<WeaponEffectData>(sheetDir, "WeaponEffect", errors);
  s.magicBookTable = LoadOne<MagicBookData>(sheetDir, "MagicBook", errors);
  s.petTable = LoadOne<PetTableData>(sheetDir, "PetTable", errors);
  s.levelPass = LoadOne<LevelPassData>(sheetDir, "LevelPass", errors);
  s.costume = LoadOne<CostumeData>(sheetDir, "Costume", errors);
  s.costumeAbility = LoadOne<CostumeAbilityData>(sheetDir, "CostumeAbility", errors);
  s.bossTable = LoadOne<BossTableData>(sheetDir, "BossTable", errors);
  s.towerTable = LoadOne<TowerTableData>(sheetDir, "TowerTable", errors);
  s.dailyPass = LoadOne<DailyPassData>(sheetDir, "DailyPass", errors);
  s.bonusRoulette = LoadOne<BonusRouletteData>(sheetDir, "BonusRoulette", errors);
  s.inAppPurchase = LoadOne<InAppPurchaseData>(sheetDir, "InAppPurchase", errors);
  s.loadingTip = LoadOne<LoadingTipData>(sheetDir, "LoadingTip", errors);
  s.badWord = LoadOne<BadWordData>(sheetDir, "BadWord", errors);
  s.enemyTemplate = LoadOne<EnemyTemplateData>(sheetDir, "EnemyTemplate", errors);
  return s;
}

// LoadOne is defined in this .cpp, so another source file can link only to versions emitted here.
// These explicit instantiations guarantee the symbols for four row types; calling LoadOne
// elsewhere with another type needs a line of its own.
template Sheet<EnemyTableData> SheetLoader::LoadOne(const std::filesystem::path&, const std::string&,
                                                    std::vector<SheetError>&);
template Sheet<CostumeAbilityData> SheetLoader::LoadOne(const std::filesystem::path&, const std::string&,
                                                        std::vector<SheetError>&);
template Sheet<InAppPurchaseData> SheetLoader::LoadOne(const std::filesystem::path&, const std::string&,
                                                       std::vector<SheetError>&);
template Sheet<BossTableData> SheetLoader::LoadOne(const std::filesystem::path&, const std::string&,
                                                   std::vector<SheetError>&);

}  // namespace mageborn
