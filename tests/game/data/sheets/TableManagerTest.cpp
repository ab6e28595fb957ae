/*
 * Checks the lookup maps and queries that TableManager builds over the sheets handed to its
 * constructor. SmallSheets makes the rows in code and Script replaces the random source, so
 * neither files nor chance play a part. A map is built when first asked for and refers to the rows
 * inside the manager's own sheets. Building can have side effects or fail: the costume map also
 * sets the top grade, and a repeated key throws at that point, not in the constructor.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/sheets/TableManager.h"

namespace mageborn {
namespace {

// A scripted unit draw: returns the given values in turn.
RandomFloatRange Script(std::vector<float> draws) {
  // The position is shared, so copies of the returned callable continue one sequence instead of
  // each starting over.
  auto next = std::make_shared<std::size_t>(0);
  return [draws, next](float min, float max) {
    EXPECT_EQ(min, 0.0f);
    EXPECT_EQ(max, 1.0f);
    // Wraps round after the last value; the list must not be empty, since the remainder is taken
    // by its size.
    return draws[(*next)++ % draws.size()];
  };
}

GameSheets SmallSheets() {
  GameSheets s;
  for (int id : {7, 3, 5}) {  // out of id order on purpose: maps keep sheet order
    WeaponData w;
    w.id = id;
    w.stringid = "weapon" + std::to_string(id);
    s.weaponTable.dataArray.push_back(w);
    EnemyTableData e;
    e.id = id;
    s.enemyTable.dataArray.push_back(e);
  }
  for (const char* product : {"removead", "gem_1000", "levelpass_0"}) {
    InAppPurchaseData p;
    p.productid = product;
    s.inAppPurchase.dataArray.push_back(p);
  }
  int id = 0;
  for (int group : {0, 1, 0, 2, 0}) {
    LevelPassData l;
    l.id = id++;
    l.group = group;
    s.levelPass.dataArray.push_back(l);
  }
  // Costume options: row p has id p - 1, the first row being the empty option.
  const float probs[] = {0, 3, 1};
  // The highest grade sits in the middle row, so taking the last row's grade would give 1 instead
  // of 3.
  const int grades[] = {0, 3, 1};
  for (int p = 0; p < 3; ++p) {
    CostumeAbilityData a;
    a.id = p - 1;
    a.prob = probs[p];
    a.grade = grades[p];
    s.costumeAbility.dataArray.push_back(a);
  }
  return s;
}

TEST(TableManager, MapsAreBuiltOnceAndPointAtTheSheetRows) {
  TableManager tables(SmallSheets());
  const auto& first = tables.WeaponData();
  const auto& second = tables.WeaponData();
  EXPECT_EQ(&first, &second);
  // Ids were added as 7, 3, 5, so id 3 is row 1; equal addresses show that the map refers to the
  // row and holds no copy.
  EXPECT_EQ(&first.at(3), &tables.WeaponTable().dataArray[1]);
  tables.LoadEnemyData();
  EXPECT_EQ(&tables.EnemyData(), &tables.EnemyData());
  EXPECT_EQ(tables.EnemyData().Find(4), nullptr);
  EXPECT_THROW(tables.EnemyData().at(4), std::out_of_range);
}

TEST(TableManager, MapsEnumerateInSheetOrder) {
  TableManager tables(SmallSheets());
  std::vector<int> weaponIds;
  for (const auto& [id, row] : tables.WeaponData()) {
    EXPECT_EQ(id, row->id);
    weaponIds.push_back(id);
  }
  EXPECT_EQ(weaponIds, (std::vector<int>{7, 3, 5}));
  std::vector<std::string> products;
  for (const auto& entry : tables.InAppPurchaseData()) {
    products.push_back(entry.first);
  }
  EXPECT_EQ(products, (std::vector<std::string>{"removead", "gem_1000", "levelpass_0"}));
}

TEST(TableManager, DuplicateKeyFailsTheMapBuild) {
  GameSheets s = SmallSheets();
  s.weaponTable.dataArray.push_back(s.weaponTable.dataArray.front());
  TableManager tables(std::move(s));
  EXPECT_THROW(tables.WeaponData(), std::runtime_error);
}

TEST(TableManager, LevelPassGroupFilterKeepsSheetOrder) {
  TableManager tables(SmallSheets());
  const auto group0 = tables.GetLevelPassDataByGroup(0);
  ASSERT_EQ(group0.size(), 3u);
  EXPECT_EQ(group0[0].id, 0);
  EXPECT_EQ(group0[1].id, 2);
  EXPECT_EQ(group0[2].id, 4);
  EXPECT_TRUE(tables.GetLevelPassDataByGroup(9).empty());
}

TEST(TableManager, CostumeOptionDrawReusesItsListAndStoresPositionMinusOne) {
  // Weights {0, 3, 1}, total 4: u 0.1 -> position 1 (id 0), u 0.9 -> position 2 (id 1),
  // u 1.0 -> fall-back position 0 (the empty option -1).
  TableManager tables(SmallSheets(), Script({0.1f, 0.9f, 1.0f}));
  // Asking for no options must not use up a draw: the expected ids below need 0.1 to be still the
  // first value.
  const auto& empty = tables.GetRandomCostumeOptions(0);
  EXPECT_TRUE(empty.empty());
  const auto& drawn = tables.GetRandomCostumeOptions(3);
  // Each call refills and returns the same list, so `empty` now shows the three new ids. A caller
  // that needs an earlier result has to copy it before drawing again.
  EXPECT_EQ(&drawn, &empty);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, -1}));
  for (int id : drawn) {
    EXPECT_NE(tables.CostumeAbilityData().Find(id), nullptr);
  }
}

TEST(TableManager, CostumeAbilityMapSetsTheTopGrade) {
  TableManager tables(SmallSheets());
  // 5 is the value until the ability map is built; after that it is the highest grade found in the
  // rows.
  EXPECT_EQ(tables.CostumeMaxGrade(), 5);
  tables.CostumeAbilityData();
  EXPECT_EQ(tables.CostumeMaxGrade(), 3);
}

TEST(TableManager, EmptySheetsGiveEmptyMapsAndTheFallbackDraw) {
  TableManager tables(GameSheets{}, Script({0.5f}));
  EXPECT_TRUE(tables.BossTableData().empty());
  EXPECT_TRUE(tables.StatusDatas().empty());
  // With no weights the pick falls back to position 0, which is stored as -1 although no such row
  // exists here.
  EXPECT_EQ(tables.GetRandomCostumeOptions(2), (std::vector<int>{-1, -1}));
}

}  // namespace
}  // namespace mageborn
