#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiProbPopup.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/equipment/UiWeaponDetailView.h"
#include "platform/CountdownAds.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

using EquipmentShotsTest = testing::FieldShellFixture;

// Pictures to look at: the rewarded ad over the field.
TEST_F(EquipmentShotsTest, RewardedAd) {
  platform::CountdownAds ads(engine());
  platform::AdShowResult result = platform::AdShowResult::Failed;
  ads.Show("rewardedVideo", [&](platform::AdShowResult r) { result = r; });
  Step(60);
  Shot("rewarded-ad");
  Step(5 * 60);
  EXPECT_EQ(result, platform::AdShowResult::Finished);
}

// The shop's summon tab, a revealed draw of 30 and the odds board.
TEST_F(EquipmentShotsTest, SummonTabResultsAndOdds) {
  DatabaseManager::Instance().goodsTable.SetLocal(GoodsTable::BlueStone, 5000);
  Tap(menu().Find("상점")->gameObject());
  auto* shop = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
  ASSERT_NE(shop, nullptr);
  Shot("shop-summon");
  shop->weaponGacha->OnClickOpenButton(2);
  for (int i = 0; i < 200 && !shop->resultView->rootObject->activeSelf(); ++i) Step();
  ASSERT_TRUE(shop->resultView->rootObject->activeSelf());
  Step(10);
  Shot("summon-revealing");
  Step(40);
  EXPECT_EQ(shop->resultView->state, 1);
  Shot("summon-results");
  shop->resultView->Close();
  shop->probPopup->gameObject().SetActive(true);
  Step(5);
  shop->probPopup->OnClickRight();
  shop->probPopup->OnClickRight();
  Step(5);
  Shot("summon-odds");
}

// The bag: the weapons list with the equipped staff's details, then the magic books.
TEST_F(EquipmentShotsTest, BagWeaponsAndMagicBooks) {
  DatabaseManager& db = DatabaseManager::Instance();
  db.weaponTable.Initialize();
  db.magicBookTable.Initialize();
  // The new rows come back from the send queue's thread.
  for (int i = 0; i < 500 && (db.weaponTable.GetWeaponData("weapon0") == nullptr ||
                              db.magicBookTable.GetMagicBookData("magicbook0") == nullptr);
       ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(db.weaponTable.GetWeaponData("weapon0"), nullptr);
  db.weaponTable.GetWeaponData("weapon0")->amount.Set(9);
  db.goodsTable.SetLocal(GoodsTable::MagicStone, 100);
  Tap(menu().Find("가방")->gameObject());
  auto* bag = engine().scenes().activeScene()->FindObjectOfType<UiEnventoryBoard>();
  ASSERT_NE(bag, nullptr);
  Step(5);
  Shot("bag-weapons");
  bag->uiWeaponDetailView->OnClickLevelUpButton();
  EXPECT_EQ(db.weaponTable.GetWeaponData("weapon0")->level.Value(), 1);
  bag->uiWeaponDetailView->OnClickUpgradeButton();
  EXPECT_EQ(db.weaponTable.GetWeaponData("weapon1")->amount.Value(), 2);
  bag->OnClickWeaponView(&TableManager::Instance().WeaponTable().dataArray[1], nullptr);
  bag->uiWeaponDetailView->OnClickEquipButton();
  EXPECT_EQ(db.equipmentTable.Value(EquipmentTable::Weapon), 1);
  Step(5);
  Shot("bag-weapon-equipped");
  Tap(*engine().scenes().activeScene()->Find("Tab_마법서"));
  Step(5);
  Shot("bag-magic-books");
}

}  // namespace
}  // namespace mageborn
