/*
 * Tests how pets are got and worn: one rented by watching an ad, one bought with stones, one sold
 * only in the shop. Presses on a pet cell go through a countdown ad source, so a rental needs
 * simulated time to pass before it is granted. The tests then read the player's tables, the button
 * texts and the recorded server requests. For the rental, the remaining seconds decide whether it
 * counts as held, not the owned flag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/AdManager.h"
#include "game/framework/CommonString.h"
#include "game/screens/equipment/PetRental.h"
#include "game/screens/equipment/UiEnventoryBoard.h"
#include "game/screens/equipment/UiPetView.h"
#include "platform/CountdownAds.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class PetRentalTest : public testing::ScreensFixture {
 protected:
  PetRentalTest() : ads_(engine()) {
    db().petTable.Initialize();
    ads = &engine().scenes().persistentScene().CreateGameObject("AdManager").AddComponent<AdManager>(&ads_);
    // Called for its wait, not its result: table loads are answered on the queue's thread, and a
    // late answer could overwrite values a test has set.
    Sent("");
  }
  const PetTableData& Row(int id) { return *TableManager::Instance().PetDatas().Find(id); }
  PetServerData& Pet(int id) { return *db().petTable.Find("pet" + std::to_string(id)); }
  UiPetView& Cell(int id) {
    UiPetView& cell = UiPetView::Build(ui());
    cell.Initialize(Row(id));
    Step();
    return cell;
  }
  std::string Label(int id) { return PetRental(db(), Row(id)).ButtonLabel(); }
  // Writes of the rental pet's record with its full time.
  int RentalWrites() {
    int n = 0;
    // Matches the record as text: the pet's id first, then its owned flag, and the remaining
    // seconds last. A request counts once.
    for (const auto& r : Sent("rows")) n += r.body.find("0,1,0,1800") != std::string::npos ? 1 : 0;
    return n;
  }

  platform::CountdownAds ads_;
  AdManager* ads = nullptr;
};

TEST_F(PetRentalTest, LabelsFollowHowThePetIsGotAndWhetherItIsWorn) {
  EXPECT_EQ(Label(0), "광고보고 대여\n(30분)");
  EXPECT_EQ(Label(1), "3000");
  EXPECT_EQ(Label(3), "상점에서\n구매가능");
  Pet(0).hasItem.Set(1);
  // One second short of the full 30 minutes: 1799 / 60 is 29.98, and the label drops the fraction.
  Pet(0).remainSec.Set(1799);
  EXPECT_EQ(Label(0), "장착중\n29분 남음") << "the rental is worn from the start";
  Pet(1).hasItem.Set(1);
  EXPECT_EQ(Label(1), "장착하기");
  // There is a single worn slot, so wearing pet 1 turns the still rented pet 0 back into one that
  // can be equipped.
  db().equipmentTable.SetLocal(EquipmentTable::Pet, 1);
  EXPECT_EQ(Label(1), "장착중");
  EXPECT_EQ(Label(0), "장착하기");
  Pet(0).remainSec.Set(0);
  EXPECT_EQ(Label(0), "광고보고 대여\n(30분)") << "owned stays 1; the time decides";
  db().equipmentTable.SetLocal(EquipmentTable::Pet, 0);
  EXPECT_EQ(Label(0), "광고보고 대여\n(30분)");

  EXPECT_EQ(PetRental(db(), Row(0)).EffectText(), "효과 없음");
  EXPECT_EQ(PetRental(db(), Row(1)).EffectText(),
            CommonString::GetStatusName(11) + " : 50\n" + CommonString::GetStatusName(1) + " : 1");
  PetTableData ninety = Row(0);
  // Edits a copy, so the shared sheet row keeps its 1800 seconds. 90 / 60 gives 1.5, while whole
  // minutes print without a decimal.
  ninety.time = 90;
  EXPECT_EQ(PetRental(db(), ninety).ButtonLabel(), "광고보고 대여\n(1.5분)");
}

TEST_F(PetRentalTest, TheRentalIsPaidOnlyByAFinishedAd) {
  UiPetView& cell = Cell(0);
  ads_.noFill = true;
  cell.OnClickGetButton();
  Wait(0.2);
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{AdManager::FailText});
  EXPECT_EQ(Pet(0).hasItem.Value(), 0);
  ClosePopups();

  ads_.noFill = false;
  cell.OnClickGetButton();
  EXPECT_TRUE(ads_.IsShowing());
  // Still inside the ad at 4 s, so nothing may be granted yet; the next wait brings the total to
  // 5.2 s, past its end.
  Wait(4);
  EXPECT_EQ(Pet(0).hasItem.Value(), 0);
  Wait(1.2);
  EXPECT_FALSE(ads_.IsShowing());
  EXPECT_EQ(Pet(0).hasItem.Value(), 1);
  EXPECT_EQ(Pet(0).remainSec.Value(), 1800);
  EXPECT_EQ(db().equipmentTable.Value(EquipmentTable::Pet), 0);
  EXPECT_EQ(cell.buttonDescription->text, "장착중\n30분 남음");
  EXPECT_EQ(RentalWrites(), 1);
}

// The worn slot already names the ghost before its first rental: the bag's side must follow the
// rental itself, from the ad's end to the time running out.
TEST_F(PetRentalTest, TheBagShowsTheRentedPetFromTheAdsEndUntilItsTimeRunsOut) {
  db().weaponTable.Initialize();
  db().magicBookTable.Initialize();
  UiEnventoryBoard& bag = UiEnventoryBoard::Build(ui());
  bag.gameObject().SetActive(true);
  Step(2);
  bag.OnSelectTab(2);
  ASSERT_EQ(db().equipmentTable.Value(EquipmentTable::Pet), 0);
  const std::string none = "장착한 펫이 없습니다.";
  // Searching backwards from position 0 tests for a prefix, so more text may follow the sentence.
  EXPECT_EQ(bag.petInfoText->text.rfind(none, 0), 0u);
  bag.petViewContainer.at(0)->OnClickGetButton();
  Wait(5.2);
  ASSERT_EQ(Pet(0).remainSec.Value(), 1800);
  EXPECT_NE(bag.petInfoText->text.find(Row(0).name), std::string::npos) << bag.petInfoText->text;
  EXPECT_TRUE(bag.petInfoIcon->gameObject().activeSelf());
  // No frame runs before the checks below, so the bag has to react to the value change itself.
  Pet(0).remainSec.Set(0);
  EXPECT_EQ(bag.petInfoText->text.rfind(none, 0), 0u) << bag.petInfoText->text;
  EXPECT_FALSE(bag.petInfoIcon->gameObject().activeSelf());
}

TEST_F(PetRentalTest, TheTutorialRentalIsFreeOnlyOnce) {
  db().userInfoTable.SetLocal(UserInfoTable::tutorialCurrentStep, PetRental::TutorialGetPetStep);
  UiPetView& cell = Cell(0);
  cell.OnClickGetButton();
  EXPECT_FALSE(ads_.IsShowing()) << "no ad on the tutorial's step";
  EXPECT_EQ(Pet(0).remainSec.Value(), 1800);

  // Expired while the tutorial's reward is still unclaimed: the next rental wants an ad.
  Pet(0).remainSec.Set(0);
  // The tutorial step is unchanged and the time is 0, yet the free rental is refused, so the step
  // alone must not grant it.
  EXPECT_FALSE(PetRental(db(), Row(0)).RentForTutorial());
  cell.OnClickGetButton();
  EXPECT_TRUE(ads_.IsShowing());
  EXPECT_EQ(Pet(0).remainSec.Value(), 0);
  Wait(5.2);
  EXPECT_EQ(Pet(0).remainSec.Value(), 1800);
}

TEST_F(PetRentalTest, AStonePetIsBoughtOnlyWithEnoughStonesAndAShopPetOnlyInTheShop) {
  UiPetView& fox = Cell(1);
  // A fraction below the price of 3000: rounding the balance up would let this purchase through.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 2999.9f);
  fox.OnClickGetButton();
  EXPECT_EQ(Pet(1).hasItem.Value(), 0);
  EXPECT_EQ(AlarmTexts().back(), CommonString::GetItemName(Item_Type::BlueStone) + "가 부족합니다.");
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 3000);
  fox.OnClickGetButton();
  EXPECT_EQ(Pet(1).hasItem.Value(), 1);
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 0);
  EXPECT_EQ(db().equipmentTable.Value(EquipmentTable::Pet), 1);
  // Stones and pet must travel in one transaction, so that neither is saved without the other. In
  // the record, pet 1 is owned and has no rental time.
  const auto writes = Sent("transaction");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].body.find("BlueStone"), std::string::npos);
  EXPECT_NE(writes[0].body.find("1,1,0,0"), std::string::npos) << writes[0].body;

  UiPetView& dragon = Cell(3);
  dragon.OnClickGetButton();
  EXPECT_EQ(AlarmTexts().back(), PetRental::ShopOnlyText);
  EXPECT_EQ(Pet(3).hasItem.Value(), 0);
  EXPECT_FLOAT_EQ(db().petTable.GetStatusValue(StatusType::IntAdd), 50) << "the fox's owned effect";
}

}  // namespace
}  // namespace mageborn
