/*
 * Checks how collection levels are raised: monster souls absorbed or replaced by gems, and spare
 * copies of a magic book spent. The tests set amounts straight into the player's tables, raise a
 * level through the model or its cell, then compare the tables, the texts shown and the requests
 * recorded by the service. Absorbing is written at once, while book raises are gathered into one
 * later write, so request counts and waiting time matter here.
 */
#include <gtest/gtest.h>

#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/screens/equipment/MagicBookCollection.h"
#include "game/screens/equipment/MonsterCollection.h"
#include "game/screens/equipment/UiCollectionCell.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class CollectionTest : public testing::ScreensFixture {
 protected:
  CollectionTest() {
    db().collectionTable.Initialize();
    db().magicBookTable.Initialize();
    // An empty part matches each path, so this call serves only to play frames until the queue has
    // answered the writes made so far. Reset then clears the keys still marked as changed.
    Sent("");
    CollectionManager::Instance().Reset();
  }
  // Looked up on each call, so it follows the sheets a test installs.
  const EnemyTableData& Slime() { return TableManager::Instance().EnemyTable().dataArray.front(); }
  CollectionServerData& Entry() { return *db().collectionTable.Find(Slime().collectionkey); }
};

TEST_F(CollectionTest, AbsorbTakesTheSoulsOfOneLevelAndRefusesShortOrAtTheTop) {
  InstallSheets([](GameSheets& s) { s.enemyTable.dataArray.front().collectionneedamount = 100; });
  MonsterCollection slime(db(), Slime());
  // One short of the 100 needed. With 250 a single level is taken, which leaves 150, not 50.
  Entry().amount.Set(99);
  EXPECT_EQ(slime.Absorb(), MonsterCollection::Refusal::NoSouls);
  EXPECT_EQ(MonsterCollection::Message(MonsterCollection::Refusal::NoSouls), "영혼이 부족 합니다.");
  Entry().amount.Set(250);
  ASSERT_EQ(slime.Absorb(), MonsterCollection::Refusal::None);
  EXPECT_EQ(Entry().amount.Value(), 150);
  EXPECT_EQ(Entry().level.Value(), 1);
  EXPECT_TRUE(CollectionManager::Instance().updatedCollectionKeys().empty()) << "written at once";
  const auto rows = Sent("rows");
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows.back().body.find(",1,150"), std::string::npos) << rows.back().body;
  // The 150 souls left would pay for another level, so only the level limit can refuse here.
  Entry().level.Set(Slime().collectionmaxlevel);
  EXPECT_EQ(slime.Absorb(), MonsterCollection::Refusal::MaxLevel);
  EXPECT_EQ(Entry().amount.Value(), 150);
}

TEST_F(CollectionTest, ABoughtLevelKeepsTheSoulsAndTheYesChecksAgain) {
  UiCollectionCell& cell = UiCollectionCell::Build(ui());
  cell.Initialize(Slime(), 0);
  Step();
  const int price = Slime().stoneprice;
  // One stone short must be refused before the question is even asked.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, static_cast<float>(price - 1));
  cell.OnClickCollectionByGemButton();
  EXPECT_EQ(AlarmTexts().back(), "재료가 부족합니다.");
  EXPECT_EQ(TopYesNo(), nullptr);

  db().goodsTable.SetLocal(GoodsTable::BlueStone, static_cast<float>(price));
  // An amount to recognise: a level bought with gems must leave these 7 souls alone.
  Entry().amount.Set(7);
  cell.OnClickCollectionByGemButton();
  ASSERT_NE(TopYesNo(), nullptr);
  EXPECT_EQ(TopYesNo()->description->text, "보석 " + std::to_string(price) + "개를 사용해 영혼을 흡수 합니까?");
  // The stones went elsewhere while the question stood open: the yes pays nothing.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 0);
  TopYesNo()->OnClickYesButton();
  Step();
  EXPECT_EQ(Entry().level.Value(), 0);
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 0);

  db().goodsTable.SetLocal(GoodsTable::BlueStone, static_cast<float>(price));
  cell.OnClickCollectionByGemButton();
  TopYesNo()->OnClickYesButton();
  Step();
  EXPECT_EQ(Entry().level.Value(), 1);
  EXPECT_EQ(Entry().amount.Value(), 7) << "souls stay";
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 0);
  // Just the one paid purchase was sent; the yes without stones reached no transaction.
  EXPECT_EQ(Sent("transaction").size(), 1u);
  EXPECT_EQ(cell.levelText->text, "Lv:1");
  EXPECT_EQ(cell.gaugeDescription->text, "7/" + std::to_string(Slime().collectionneedamount));

  // No frame is played before the checks, so the cell has to follow the level as it changes.
  Entry().level.Set(Slime().collectionmaxlevel);
  EXPECT_EQ(cell.levelText->text, "최고레벨");
  EXPECT_FALSE(cell.upgradeButton->activeSelf());
  EXPECT_FALSE(cell.upgradeGemButton->activeSelf());
}

TEST_F(CollectionTest, ABookCopyRaisesItsCollectionLevelWrittenOnceAfterTheLastRaise) {
  const MagicBookData& row = TableManager::Instance().MagicBookTable().dataArray.front();
  MagicBookServerData& book = *db().magicBookTable.GetMagicBookData(row.stringid);
  MagicBookCollection collection(db(), row);
  // Two copies pay for two levels, and the third raise finds none left.
  book.amount.Set(2);
  ASSERT_EQ(collection.LevelUp(), MagicBookCollection::Refusal::None);
  ASSERT_EQ(collection.LevelUp(), MagicBookCollection::Refusal::None);
  EXPECT_EQ(collection.LevelUp(), MagicBookCollection::Refusal::NoCopies);
  EXPECT_EQ(book.amount.Value(), 0);
  EXPECT_EQ(book.collectLevel.Value(), 2);
  // Both raises wait for a shared write about two seconds after the last one: nothing new at 1.9
  // seconds, exactly one more row request after another 0.2.
  const size_t before = Sent("rows").size();
  Wait(1.9);
  EXPECT_EQ(Sent("rows").size(), before);
  Wait(0.2);
  const auto rows = Sent("rows");
  ASSERT_EQ(rows.size(), before + 1);
  EXPECT_NE(rows.back().body.find(",0,2"), std::string::npos) << "copies and collection level" << rows.back().body;

  // Same book id, so it reads the record raised above: level 2 x 0.01 shows as 2.00%, and the next
  // level as 3.00%.
  MagicBookData percent = row;
  percent.collectionabiltype = static_cast<int>(StatusType::CriticalProb);
  percent.collectionvalue = 0.01f;
  percent.collectionabiltmaxlevel = 5;
  EXPECT_EQ(MagicBookCollection(db(), percent).AbilityDescription(), "+2.00%->+3.00%");
  // The book has no copies left either, so the answer also shows that the level limit is checked
  // first.
  percent.collectionabiltmaxlevel = 0;
  EXPECT_EQ(MagicBookCollection(db(), percent).LevelUp(), MagicBookCollection::Refusal::MaxLevel);
  EXPECT_EQ(MagicBookCollection(db(), percent).LevelText(), "LV : 2(MAX)");
}

}  // namespace
}  // namespace mageborn
