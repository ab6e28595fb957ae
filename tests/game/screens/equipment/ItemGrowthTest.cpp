/*
 * Tests levelling and upgrading weapons and magic books through ItemGrowth. Both change the
 * player's local records immediately; an upgrade is then written as rows, while level-ups are
 * gathered into one transaction about two seconds after the last. ItemGrowth objects are made on
 * the spot from a kind and an id, and the state lives in the database tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/player/DatabaseManager.h"
#include "game/screens/equipment/ItemGrowth.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class ItemGrowthTest : public testing::ScreensFixture {
 protected:
  ItemGrowthTest() {
    db().weaponTable.Initialize();
    db().magicBookTable.Initialize();
    Sent("");
  }
  WeaponServerData& Weapon(int id) { return *db().weaponTable.GetWeaponData("weapon" + std::to_string(id)); }
};

TEST_F(ItemGrowthTest, LevelUpPriceFollowsTheRowAndTheKind) {
  // The price is the level plus one, raised to a power set by the item. Weapon 10 at level 9 costs
  // 10^3.5, about 3162, and book 4 at level 2 costs 3^3.6, about 52.
  const struct {
    GachaKind kind;
    int id, level;
    double price;
  } cases[] = {{GachaKind::Weapon, 0, 0, 1.0},
               {GachaKind::Weapon, 10, 9, std::pow(10.0, 3.5)},
               {GachaKind::MagicBook, 0, 1, std::pow(2.0, 3.54)},
               {GachaKind::MagicBook, 4, 2, std::pow(3.0, 4 * 0.015 + 3.54)}};
  for (const auto& c : cases) {
    ItemGrowth item(db(), c.kind, c.id);
    if (c.kind == GachaKind::Weapon) {
      db().weaponTable.GetWeaponData(item.stringid())->level.Set(c.level);
    } else {
      db().magicBookTable.GetMagicBookData(item.stringid())->level.Set(c.level);
    }
    // The tolerance is relative, one part in ten thousand, because the prices range from 1 to
    // thousands.
    EXPECT_NEAR(item.Price(), c.price, c.price * 1e-4) << item.stringid();
  }
}

TEST_F(ItemGrowthTest, SevenCopiesWithRequirementThreeMakeTwoOfTheNextAndWriteBoth) {
  Weapon(0).amount.Set(7);
  // Fixes the requirement at 3 whatever the sheet holds: 7 copies make two sets, use up 6 and
  // leave 1.
  InstallSheets([](GameSheets& s) { s.weaponTable.dataArray[0].requireupgrade = 3; });
  ItemGrowth three(db(), GachaKind::Weapon, 0);
  EXPECT_EQ(three.UpgradeCount(), 2);
  EXPECT_EQ(three.Upgrade(), 2);
  EXPECT_EQ(Weapon(0).amount.Value(), 1);
  EXPECT_EQ(Weapon(1).amount.Value(), 2);
  EXPECT_EQ(Weapon(1).hasItem.Value(), 1);
  const auto rows = Sent("rows");
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows.back().body.find("weapon0"), std::string::npos);
  EXPECT_NE(rows.back().body.find("weapon1"), std::string::npos);
  EXPECT_EQ(three.Upgrade(), 0) << "one copy left";

  const int last = static_cast<int>(TableManager::Instance().WeaponTable().dataArray.size()) - 1;
  // Plenty of copies, so the zero must come from there being no next item.
  Weapon(last).amount.Set(50);
  EXPECT_EQ(ItemGrowth(db(), GachaKind::Weapon, last).UpgradeCount(), 0) << "nothing above the last item";
}

TEST_F(ItemGrowthTest, RapidLevelUpsMakeOneWriteAfterTheLastAndStopAtTheMaximum) {
  db().goodsTable.SetLocal(GoodsTable::MagicStone, 1e6f);
  ItemGrowth item(db(), GachaKind::Weapon, 0);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(item.LevelUp(), ItemGrowth::Refusal::None);
  // Still inside the save delay; the next wait brings the total to 2.2 seconds, just past it.
  Wait(1.5);
  EXPECT_TRUE(Sent("transaction").empty());
  Wait(0.7);
  const auto writes = Sent("transaction");
  ASSERT_EQ(writes.size(), 1u);
  // The third number is the level: the single write carries 5, the result of all the taps.
  EXPECT_NE(writes[0].body.find("0,1,5,"), std::string::npos) << writes[0].body;

  Weapon(0).level.Set(item.MaxLevel());
  EXPECT_EQ(item.LevelUp(), ItemGrowth::Refusal::MaxLevel);
  EXPECT_EQ(item.Message(ItemGrowth::Refusal::MaxLevel), "최대레벨 입니다.");
  db().goodsTable.SetLocal(GoodsTable::MagicStone, 0);
  // Level 0 costs 1 stone, so with none left the refusal is about the price and not the level.
  Weapon(0).level.Set(0);
  EXPECT_EQ(item.LevelUp(), ItemGrowth::Refusal::NoMagicStone);
  // The stones are still at 0 here, so this also shows that ownership is checked before the price.
  EXPECT_EQ(ItemGrowth(db(), GachaKind::MagicBook, 1).LevelUp(), ItemGrowth::Refusal::NotOwned);
}

// Their ids overlap: levelling weapon 0 and magic book 0 together must save both.
TEST_F(ItemGrowthTest, AWeaponAndABookOfOneIdBothSave) {
  db().goodsTable.SetLocal(GoodsTable::MagicStone, 1000);
  db().magicBookTable.GetMagicBookData("magicbook0")->hasItem.Set(1);
  // Both objects are temporaries that are gone before the delay ends, so the pending save must not
  // depend on them.
  ASSERT_EQ(ItemGrowth(db(), GachaKind::Weapon, 0).LevelUp(), ItemGrowth::Refusal::None);
  ASSERT_EQ(ItemGrowth(db(), GachaKind::MagicBook, 0).LevelUp(), ItemGrowth::Refusal::None);
  Wait(2.2);
  std::string bodies;
  // Bodies are joined because the test does not care whether the two saves travel in one
  // transaction or two.
  for (const auto& w : Sent("transaction")) bodies += w.body;
  EXPECT_NE(bodies.find("weapon0"), std::string::npos);
  EXPECT_NE(bodies.find("magicbook0"), std::string::npos);
}

}  // namespace
}  // namespace mageborn
