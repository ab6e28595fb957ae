/*
 * Drives the shop, bag, costume, collection and potion screens over a running field and takes
 * pictures along the way, with checks on the state behind them. Tests that need server rows call
 * Initialize on the tables and then Settle before touching a record. They then set amounts and
 * currencies directly, open the screen by tapping its menu button, and step some frames before a
 * shot so the screen has been updated and drawn. Screens are closed before a picture of the field
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/battle/player/PlayerPet.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiCollectionBoard.h"
#include "game/screens/equipment/UiConsumableShop.h"
#include "game/screens/equipment/UiCostumProbView.h"
#include "game/screens/equipment/UiCostume.h"
#include "game/screens/equipment/UiCostumeAbilityBoard.h"
#include "game/screens/equipment/UiCostumeCell.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiPetView.h"
#include "game/screens/equipment/UiProbPopup.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/equipment/UiWeaponDetailView.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "platform/CountdownAds.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

// New rows come back from the send queue's thread; the tests settle it, so the field behind
// the pictures has played the same frames however long the thread took.
using EquipmentShotsTest = testing::FieldShellFixture;

// Pictures to look at: the rewarded ad over the field.
TEST_F(EquipmentShotsTest, RewardedAd) {
  platform::CountdownAds ads(engine());
  // Starts as Failed so that the final check passes only if the callback really reported Finished.
  platform::AdShowResult result = platform::AdShowResult::Failed;
  ads.Show("rewardedVideo", [&](platform::AdShowResult r) { result = r; });
  Step(60);
  Shot("rewarded-ad");
  // The picture is taken 60 frames in, while the ad is still up; these further 300 frames let its
  // countdown run out.
  Step(5 * 60);
  EXPECT_EQ(result, platform::AdShowResult::Finished);
}

// The shop's summon tab, a revealed draw of 30 and the odds board.
TEST_F(EquipmentShotsTest, SummonTabResultsAndOdds) {
  // Stones have to be there before the draw, which is refused when they do not cover the price.
  DatabaseManager::Instance().goodsTable.SetLocal(GoodsTable::BlueStone, 5000);
  Tap(menu().Find("상점")->gameObject());
  auto* shop = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
  ASSERT_NE(shop, nullptr);
  Shot("shop-summon");
  shop->weaponGacha->OnClickOpenButton(2);
  // The result view opens once the draw's write has been answered, so the queue must settle before
  // the view is checked.
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(shop->resultView->rootObject->activeSelf());
  // Ten frames in, the cells are still being revealed; after 40 more the view has reached state 1
  // and the full result can be pictured.
  Step(10);
  Shot("summon-revealing");
  Step(40);
  EXPECT_EQ(shop->resultView->state, 1);
  Shot("summon-results");
  // Closed first so the results do not cover the odds popup in the next picture.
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
  ASSERT_TRUE(Settle());
  // The rows must exist before the lines below dereference them, so a missing one ends the test
  // here instead of crashing it.
  ASSERT_NE(db.weaponTable.GetWeaponData("weapon0"), nullptr);
  ASSERT_NE(db.magicBookTable.GetMagicBookData("magicbook0"), nullptr);
  // Nine copies give the upgrade button something to merge, and the 100 magic stones cover the
  // first level-up.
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
  // Each full set of requireupgrade copies turns into one weapon1; a requirement of 3, for
  // example, would make three out of the nine.
  EXPECT_EQ(db.weaponTable.GetWeaponData("weapon1")->amount.Value(),
            9 / TableManager::Instance().WeaponTable().dataArray[0].requireupgrade);
  // Weapon 1 can be equipped because the upgrade above has just produced copies of it.
  bag->OnClickWeaponView(&TableManager::Instance().WeaponTable().dataArray[1], nullptr);
  bag->uiWeaponDetailView->OnClickEquipButton();
  EXPECT_EQ(db.equipmentTable.Value(EquipmentTable::Weapon), 1);
  Step(5);
  Shot("bag-weapon-equipped");
  // Selects the weapon that is not worn, so the details show it next to the equipped one.
  bag->OnClickWeaponView(&TableManager::Instance().WeaponTable().dataArray[0], nullptr);
  Step(5);
  Shot("bag-weapon-beside-worn");
  bag->OnClickWeaponView(&TableManager::Instance().WeaponTable().dataArray[1], nullptr);
  bag->uiWeaponDetailView->OnclickSkillButton();
  Step(5);
  Shot("bag-awake-skill");
  // The popup has to go before the tab is tapped, or it would lie over the next picture.
  bag->uiWeaponDetailView->skillDescriptionPopup->Close();
  Tap(*engine().scenes().activeScene()->Find("Tab_마법서"));
  Step(5);
  Shot("bag-magic-books");
}

// The bag's pets with a rented pet worn, then the pet beside the mage on the field.
TEST_F(EquipmentShotsTest, PetsInTheBagAndOnTheField) {
  DatabaseManager& db = DatabaseManager::Instance();
  db.petTable.Initialize();
  ASSERT_TRUE(Settle());
  ASSERT_NE(db.petTable.Find("pet0"), nullptr);
  db.petTable.Find("pet0")->hasItem.Set(1);
  // One second short of 30 minutes: 1799 / 60 is 29.98, and the button must show whole minutes
  // rounded down, hence 29.
  db.petTable.Find("pet0")->remainSec.Set(1799);
  // Going through 1 makes the second assignment a real change of value even if 0 was already
  // stored.
  db.equipmentTable.SetLocal(EquipmentTable::Pet, 1);
  db.equipmentTable.SetLocal(EquipmentTable::Pet, 0);
  Tap(menu().Find("가방")->gameObject());
  auto* bag = engine().scenes().activeScene()->FindObjectOfType<UiEnventoryBoard>();
  ASSERT_NE(bag, nullptr);
  Tap(*engine().scenes().activeScene()->Find("Tab_펫"));
  Step(5);
  // Guards the index below as well as checking the number of pet cells.
  ASSERT_EQ(bag->petViewContainer.size(), 4u);
  EXPECT_EQ(bag->petViewContainer[0]->buttonDescription->text, "장착중\n29분 남음");
  Shot("bag-pets");
  bag->Close();
  // With the bag closed, a second of frames lets the field bring the equipped pet out before it is
  // looked up.
  Step(60);
  auto* pet = engine().scenes().activeScene()->FindObjectOfType<PlayerPet>();
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->out());
  Shot("field-pet");
}

// The costume screen on the starting robe, after a re-roll, and the option odds.
TEST_F(EquipmentShotsTest, CostumesAndTheirOdds) {
  DatabaseManager& db = DatabaseManager::Instance();
  db.costumeServerTable.Initialize();
  ASSERT_TRUE(Settle());
  ASSERT_NE(db.costumeServerTable.Find("costume0"), nullptr);
  // Covers the re-roll below, which costs 200 with no slot locked.
  db.goodsTable.SetLocal(GoodsTable::BlueStone, 5000);
  // The costume entry is reached through the MoreButton, so that is tapped before the entry
  // itself.
  Tap(*engine().scenes().activeScene()->Find("MoreButton"));
  Tap(menu().Find("코스튬")->gameObject());
  auto* screen = engine().scenes().activeScene()->FindObjectOfType<UiCostume>();
  ASSERT_NE(screen, nullptr);
  Step(5);
  Shot("costume");
  screen->abilityBoard->GachaSLots();
  Step(5);
  Shot("costume-rerolled");
  // Picks a costume this account does not own, to picture the board in that state.
  screen->uiCostumeCells[2]->OnClickCostume();
  Step(5);
  Shot("costume-not-owned");
  screen->abilityBoard->probView->gameObject().SetActive(true);
  Step(5);
  Shot("costume-odds");
}

// The collection's two tabs, the potion shop, and a worn magic book floating after the mage.
TEST_F(EquipmentShotsTest, CollectionPotionsAndTheBookIndicator) {
  DatabaseManager& db = DatabaseManager::Instance();
  db.collectionTable.Initialize();
  db.magicBookTable.Initialize();
  ASSERT_TRUE(Settle());
  ASSERT_NE(db.collectionTable.Find("enemy0"), nullptr);
  ASSERT_NE(db.magicBookTable.GetMagicBookData("magicbook0"), nullptr);
  // Copies and a level on one monster, and an owned book with three copies, so both collection
  // tabs have progress to show.
  db.collectionTable.Find("enemy0")->amount.Set(40);
  db.collectionTable.Find("enemy0")->level.Set(2);
  db.magicBookTable.GetMagicBookData("magicbook0")->hasItem.Set(1);
  db.magicBookTable.GetMagicBookData("magicbook0")->amount.Set(3);
  db.goodsTable.SetLocal(GoodsTable::BlueStone, 500);
  Tap(*engine().scenes().activeScene()->Find("MoreButton"));
  Tap(menu().Find("도감")->gameObject());
  auto* board = engine().scenes().activeScene()->FindObjectOfType<UiCollectionBoard>();
  ASSERT_NE(board, nullptr);
  Step(5);
  Shot("collection-monsters");
  Tap(*engine().scenes().activeScene()->Find("Tab_마법서 도감"));
  Step(5);
  Shot("collection-magic-books");
  board->Close();
  Step(5);
  Tap(menu().Find("포션")->gameObject());
  auto* potions = engine().scenes().activeScene()->FindObjectOfType<UiConsumableShop>();
  ASSERT_NE(potions, nullptr);
  Step(5);
  Shot("potion-shop");
  potions->Close();
  // Equipped after both screens are closed; the 90 frames that follow give the book time to appear
  // and reach its place by the mage.
  db.equipmentTable.SetLocal(EquipmentTable::MagicBook, 0);
  Step(90);
  engine::GameObject* book = engine().scenes().activeScene()->Find("MagicBook");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->activeSelf());
  const engine::Vec2 mage = engine().scenes().activeScene()->Find("Player")->transform().position();
  // The tolerance accepts a height from 2.1 to 2.7 above the mage, leaving room for the floating
  // movement.
  EXPECT_NEAR(book->transform().position().y - mage.y, 2.4f, 0.3f) << "floats over the mage";
  Shot("field-magic-book");
}

}  // namespace
}  // namespace mageborn
