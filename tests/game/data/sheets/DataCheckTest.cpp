/*
 * Checks that the shipped content passes the data check and that broken content is reported at the
 * right place. Tests of broken content copy the shipped sheets and maps into a temporary folder,
 * damage a cell or a file there, run DataCheck on the copy and search the report for the expected
 * entry. Others load the TableManager singleton and so uninstall it first, since tables left by
 * another test would hide the result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/data/sheets/CsvReader.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(MAGEBORN_SOURCE_DIR) / "assets";

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps line ends as they are in the file, so nothing but the intended edit changes.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quote(const std::string& cell) {
  // Only cells with a comma, a quote or a line break need quoting; inner quotes are doubled, so
  // a"b becomes "a""b", which CsvReader reads back as a"b.
  if (cell.find_first_of(",\"\n") == std::string::npos) {
    return cell;
  }
  std::string out = "\"";
  for (char c : cell) {
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return out + "\"";
}

// A copy of the shipped content in a fresh folder, edited one cell at a time.
class ContentCopy {
 public:
  ContentCopy() {
    // The test's name keeps the folders of different tests apart. Two copies alive within one test
    // would share a folder, so the loops below let each copy go before making the next.
    dir_ = fs::temp_directory_path() /
           ("mageborn-data-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted earlier run may have left, so the copy starts out equal to the
    // shipped content.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(kShipped / "sheets", dir_ / "sheets", fs::copy_options::recursive);
    fs::copy(kShipped / "maps", dir_ / "maps", fs::copy_options::recursive);
  }
  ~ContentCopy() { fs::remove_all(dir_); }

  const fs::path& dir() const { return dir_; }

  // Sets the cell of spreadsheet row `row` (header = 1) in `column` of sheet `file`.
  void SetCell(const std::string& file, int row, const std::string& column, const std::string& value) {
    CsvTable table;
    SheetError error;
    // A failed ASSERT leaves only this function, not the test that called it; it also requires the
    // function to return void.
    ASSERT_TRUE(CsvReader::Parse(ReadFile(dir_ / "sheets" / file), table, error));
    // For an unknown column, find gives the end, so col equals the header's size and the next
    // check stops before a cell outside the record is written.
    const auto col = std::find(table.header.begin(), table.header.end(), column) - table.header.begin();
    ASSERT_LT(col, static_cast<long>(table.header.size())) << column;
    bool found = false;
    for (auto& record : table.records) {
      // Compares the record's own row number, not its index: row 2 is the first record after the
      // header.
      if (record.row == row) {
        record.cells[col] = value;
        found = true;
      }
    }
    ASSERT_TRUE(found) << file << " row " << row;
    // The whole sheet is written again from the parsed table, so line ends become plain and blank
    // records disappear; the cells themselves read back unchanged.
    std::ofstream out(dir_ / "sheets" / file, std::ios::binary | std::ios::trunc);
    auto writeRow = [&](const std::vector<std::string>& cells) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        out << (i ? "," : "") << Quote(cells[i]);
      }
      out << "\n";
    };
    writeRow(table.header);
    for (const auto& record : table.records) {
      writeRow(record.cells);
    }
  }

  // Edits the raw text at the first match only. It serves damage that SetCell cannot make, such as
  // an open quote, which Quote would repair, or a change in a map's JSON.
  void Replace(const std::string& relative, const std::string& from, const std::string& to) {
    std::string text = ReadFile(dir_ / relative);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(dir_ / relative, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  fs::path dir_;
};

// File, row and column must match exactly, the message only in part. Row 0 with an empty column
// stands for a problem of the whole file.
bool HasError(const DataCheckReport& report, const std::string& file, int row, const std::string& column,
              const std::string& words) {
  for (const auto& e : report.errors) {
    if (e.file == file && e.row == row && e.column == column && e.message.find(words) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(DataCheck, ShippedContentPassesEveryCheck) {
  const auto report = DataCheck::Run(kShipped);
  EXPECT_TRUE(report.Ok()) << report.ToString();

  TableManager::Uninstall();
  ASSERT_TRUE(TableManager::LoadInstance(kShipped).Ok());
  auto& tables = TableManager::Instance();
  // These counts are tied to the shipped sheets: adding a stage, for example, means raising the
  // 37.
  EXPECT_EQ(tables.StageMapData().size(), 37u);
  EXPECT_GE(tables.TowerTableData().size(), 100u);
  EXPECT_EQ(tables.DailyMissionDatas().size(), 15u);
  EXPECT_EQ(tables.StatusDatas().size(), 19u);
  EXPECT_EQ(tables.BonusRoulette().dataArray.size(), 8u);
  // Every option draw gives an option the sheet holds, the rare fall-back being the empty option.
  tables.SetRandom([](float, float) { return 1.0f; });
  for (int id : tables.GetRandomCostumeOptions(3)) {
    EXPECT_NE(tables.CostumeAbilityData().Find(id), nullptr);
  }
  EXPECT_EQ(tables.CostumeMaxGrade(), 5);
  TableManager::Uninstall();
}

TEST(DataCheck, EachKindOfBrokenSheetIsReportedAtItsCell) {
  struct Case {
    const char* kind;
    const char* file;
    int row;
    const char* column;
    const char* value;
    const char* words;  // part of the expected message
  };
  // The expected error sits at the very cell that was changed. Rows count the header as 1, so row
  // 4 of Weapon.csv is the third weapon; naming it weapon0 repeats a key that another row holds.
  const Case cases[] = {
      {"cell type", "EnemyTable.csv", 3, "hp", "lots", "not a number"},
      {"duplicate key", "Weapon.csv", 4, "stringid", "weapon0", "duplicate key"},
      {"stage monster", "StageMap.csv", 3, "monsterid1", "9999", "EnemyTable"},
      {"effect id", "Weapon.csv", 5, "weaponeffectid", "999", "WeaponEffect"},
      {"book effect id", "MagicBook.csv", 2, "magicbookeffectid", "-4", "WeaponEffect"},
      {"awakening weapon", "SkillTable.csv", 2, "awakeweaponidx", "999", "Weapon"},
      {"mission key", "DailyMission.csv", 2, "id", "99", "DailyMissionKey"},
      {"stage id gap", "StageMap.csv", 6, "id", "77", "without gaps"},
      {"tower id gap", "TowerTable.csv", 10, "id", "500", "without gaps"},
      {"boss icon id", "BossTable.csv", 2, "id", "5", "without gaps"},
      {"costume key", "Costume.csv", 3, "stringid", "costumeX", "costume1"},
      {"pet key", "PetTable.csv", 2, "stringid", "pet9", "pet0"},
      {"rental pet", "PetTable.csv", 2, "price", "100", "rental"},
      {"map preset", "StageMap.csv", 2, "mappreset", "99", "StageMap/99.json"},
      {"map theme", "StageMap.csv", 2, "mapthema", "6", "map theme"},
      {"monster template", "EnemyTable.csv", 2, "templatename", "Nobody", "EnemyTemplate"},
      {"floor template", "TowerTable.csv", 2, "materialtype", "Nobody", "EnemyTemplate"},
      {"floor reward kind", "TowerTable.csv", 2, "rewardtype", "1201", "floor can pay"},
      {"option position", "CostumeAbility.csv", 3, "id", "40", "must be 0"},
      {"item kind", "DailyPass.csv", 2, "reward1", "77", "Item_Type"},
      {"list lengths", "InAppPurchase.csv", 2, "rewardvalues", "1|2", "amounts"},
      {"skill class", "SkillTable.csv", 2, "skillclassname", "NoSuchSkill", "skill class"},
      {"pass product", "LevelPass.csv", 3, "shopid", "other_pass", "same group"},
      {"colour", "EnemyTable.csv", 2, "color", "green", "colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh copy for each case keeps one damage from showing up in the next report.
    ContentCopy copy;
    copy.SetCell(c.file, c.row, c.column, c.value);
    const auto report = DataCheck::Run(copy.dir());
    // Other errors may stand beside the expected one, since a single wrong cell can break several
    // rules.
    EXPECT_TRUE(HasError(report, c.file, c.row, c.column, c.words)) << report.ToString();
  }
}

TEST(DataCheck, WholeFileProblemsNameTheFile) {
  struct Case {
    const char* kind;
    const char* file;
    const char* column;
    const char* value;
    const char* errorFile;
    const char* words;
  };
  // Overwriting an id or key leaves a gap, and no cell can be blamed for a row that is absent,
  // hence row 0 and no column. In PetTable.csv, row 5 holds id 3; once it reads 9, the report says
  // that id 3 has no row.
  const Case cases[] = {
      {"missing pet id", "PetTable.csv", "id", "9", "PetTable.csv", "no row with id 3"},
      {"missing mission", "DailyMission.csv", "id", "14", "DailyMission.csv", "DailyMissionKey 0"},
      {"missing status key", "StatusSetting.csv", "key", "Bogus", "StatusSetting.csv", "IntLevel_Gold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ContentCopy copy;
    // The first data row of each of these sheets is id 0 or the first status key.
    copy.SetCell(c.file, std::string(c.file) == "PetTable.csv" ? 5 : 2, c.column, c.value);
    const auto report = DataCheck::Run(copy.dir());
    EXPECT_TRUE(HasError(report, c.errorFile, 0, "", c.words)) << report.ToString();
  }
}

TEST(DataCheck, BrokenFilesAreReportedNotFatal) {
  ContentCopy copy;
  // The quote opens in the row with id 1, the second after the header, so the error names row 3.
  copy.Replace("sheets/LoadingTip.csv", "\n1,", "\n1,\"never closed ");
  copy.Replace("maps/StageMap/1.json", "\"BottomBlock\"", "\"Basement\"");
  fs::remove(copy.dir() / "maps" / "ContentsMap" / "SingleRaid.json");
  // A single run has to report all three damaged files, so a fault in one must not stop the check
  // of the others.
  const auto report = DataCheck::Run(copy.dir());
  EXPECT_TRUE(HasError(report, "LoadingTip.csv", 3, "", "never closed")) << report.ToString();
  EXPECT_TRUE(HasError(report, "StageMap/1.json", 0, "", "BottomBlock")) << report.ToString();
  EXPECT_TRUE(HasError(report, "ContentsMap/SingleRaid.json", 0, "", "missing file")) << report.ToString();
}

TEST(DataCheck, ABrokenSheetNeverReplacesTheInstalledTables) {
  // Starting with nothing installed makes the IsInstance check below prove that the failed load
  // installed nothing.
  TableManager::Uninstall();
  ContentCopy copy;
  copy.SetCell("StageMap.csv", 2, "monsterid2", "-1");
  const auto report = TableManager::LoadInstance(copy.dir());
  EXPECT_FALSE(report.Ok());
  EXPECT_FALSE(TableManager::IsInstance());
  // Asking for tables that were not installed throws, so callers get an exception and not a null
  // or half-filled manager.
  EXPECT_THROW(TableManager::Instance(), std::logic_error);
  // Also fixes the report's wording of a place: file, row, then column.
  EXPECT_NE(report.ToString().find("StageMap.csv: row 2, column monsterid2"), std::string::npos) << report.ToString();
}

}  // namespace
}  // namespace mageborn
