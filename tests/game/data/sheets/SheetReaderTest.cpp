/*
 * Pins down how CSV text becomes typed rows and how bad input is reported. Three tests load a
 * named sheet from the fixture folder through SheetLoader::LoadOne; the other two parse text held
 * in memory with CsvReader::Parse and pass the table to SheetReader::Read. On both paths problems
 * are appended to the caller's error list and a sheet still comes back, so a caller must look at
 * the list before trusting the rows. Error rows count records from 1 with the header as record 1,
 * so the first data row is row 2.
 */
#include <gtest/gtest.h>

#include "game/data/sheets/CsvReader.h"
#include "game/data/sheets/SheetLoader.h"
#include "game/data/sheets/SheetReader.h"

namespace mageborn {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(MAGEBORN_TEST_DATA_DIR) / "sheets";

TEST(SheetReader, ReadsEveryColumnTypeAndEmptyCells) {
  std::vector<SheetError> errors;
  const auto boss = SheetLoader::LoadOne<BossTableData>(kFixtures, "BossTable", errors);
  // The streamed message is evaluated only when the assertion fails, so front() never runs on an
  // empty list.
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  ASSERT_EQ(boss.dataArray.size(), 2u);

  const auto& golem = boss.dataArray[0];
  // The comma here and the line break in the next check are cell content, so neither may end a
  // cell or a record.
  EXPECT_EQ(golem.name, "골렘, 왕");
  EXPECT_EQ(golem.description, "두 줄\n설명");
  EXPECT_FLOAT_EQ(golem.hp, 1e7f);
  EXPECT_FLOAT_EQ(golem.attackpowermax, 20.5f);
  EXPECT_TRUE(golem.islock);
  EXPECT_TRUE(golem.rewardtypes.empty());  // empty list cells are empty lists
  EXPECT_TRUE(golem.rewardmaxvalues.empty());

  const auto& reaper = boss.dataArray[1];
  EXPECT_FALSE(reaper.islock);
  EXPECT_EQ(reaper.rewardtypes, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(reaper.rewardmaxvalues, (std::vector<float>{30, 40.5f, 50}));
  // The multi-line cell makes record 2 end on line 4; rows still count records.
  EXPECT_EQ(boss.rowNumbers, (std::vector<int>{2, 3}));
}

TEST(SheetReader, ColumnsMayComeInAnyOrder) {
  std::vector<SheetError> errors;
  const auto shop = SheetLoader::LoadOne<InAppPurchaseData>(kFixtures, "InAppPurchase", errors);
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  ASSERT_EQ(shop.dataArray.size(), 2u);
  EXPECT_EQ(shop.dataArray[0].productid, "removead");
  EXPECT_TRUE(shop.dataArray[0].issubscribeitem);
  // An empty text cell is a valid empty string, whereas an empty number cell is an error, as the
  // empty prob case below shows.
  EXPECT_EQ(shop.dataArray[0].description, "");
  EXPECT_TRUE(shop.dataArray[0].rewardtypes.empty());
  EXPECT_EQ(shop.dataArray[1].rewardtypes, (std::vector<int>{1}));
  EXPECT_EQ(shop.dataArray[1].rewardvalues, (std::vector<int>{1000}));
}

TEST(SheetReader, BadCellsNameRowAndColumnAndDropTheRow) {
  struct Case {
    const char* cells;  // id,itemtype,prob,min,max
    const char* column;
  };
  // Numbers must fit as well as parse: 3000000000 is above 2147483647, the largest 32-bit int, and
  // 1e60 is beyond float. A fraction in an int column and nan are refused too.
  const Case cases[] = {
      {"x,1,1,0,1", "id"},     {",1,1,0,1", "id"},       {"1.5,1,1,0,1", "id"},   {"3000000000,1,1,0,1", "id"},
      {"1,1,abc,0,1", "prob"}, {"1,1,1e60,0,1", "prob"}, {"1,1,nan,0,1", "prob"}, {"1,1,,0,1", "prob"},
  };
  for (const auto& c : cases) {
    CsvTable table;
    SheetError parseError;
    // The good row is record 2, which puts the bad one at record 3 and leaves exactly one row in
    // the sheet.
    const std::string text = std::string("id,itemtype,prob,min,max\n0,1,1,0,1\n") + c.cells + "\n";
    ASSERT_TRUE(CsvReader::Parse(text, table, parseError));
    std::vector<SheetError> errors;
    const auto sheet = SheetReader::Read<BonusRouletteData>("BonusRoulette", table, errors);
    ASSERT_EQ(errors.size(), 1u) << c.cells;
    EXPECT_EQ(errors[0].file, "BonusRoulette.csv");
    EXPECT_EQ(errors[0].row, 3) << c.cells;
    EXPECT_EQ(errors[0].column, c.column) << c.cells;
    EXPECT_EQ(sheet.dataArray.size(), 1u);
  }
}

TEST(SheetReader, HeaderAndShapeProblems) {
  struct Case {
    const char* text;
    int row;
    const char* column;
  };
  // Header faults report row 1 and name the column, even one that is absent. A wrong cell count
  // belongs to no single column, so its name is empty.
  const Case cases[] = {
      {"idx,text,extra\n0,a,b\n", 1, "extra"},  // unknown column
      {"idx\n0\n", 1, "text"},                  // missing column
      {"idx,text,text\n0,a,b\n", 1, "text"},    // twice
      {"idx,text\n0,a,b\n", 2, ""},             // cell count
      {"idx,text\n0,TRUE\n1|2,x\n", 3, "idx"},  // a list where a number belongs
  };
  for (const auto& c : cases) {
    CsvTable table;
    SheetError parseError;
    ASSERT_TRUE(CsvReader::Parse(c.text, table, parseError));
    std::vector<SheetError> errors;
    SheetReader::Read<BadWordData>("BadWord", table, errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    // Only the first error is compared, so a case may produce further ones.
    EXPECT_EQ(errors[0].row, c.row) << c.text;
    EXPECT_EQ(errors[0].column, c.column) << c.text;
    EXPECT_NE(errors[0].ToString().find("BadWord.csv"), std::string::npos);
  }
}

TEST(SheetLoader, MissingFileIsAnErrorNotACrash) {
  std::vector<SheetError> errors;
  const auto sheet = SheetLoader::LoadOne<EnemyTableData>(kFixtures, "EnemyTable", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "EnemyTable.csv");
  EXPECT_TRUE(sheet.dataArray.empty());
}

}  // namespace
}  // namespace mageborn
