/*
 * Plays the level pass and the daily pass from the player's side: a test sets a level, a kill
 * count or an owned product, presses a cell's button, then compares the alarm text, the cell's
 * icons, the player tables and the transactions sent. Collected steps live in comma-led lists in
 * the tables, one list per track, and most checks come back to those lists. The fixture steps a
 * frame after a change, so the screens can catch up before anything is read. One test calls the
 * ladder directly, without a cell, and the last one watches the main menu's dot.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PassLadder.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/AdManager.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/screens/missions/UiDailyPassCell.h"
#include "game/screens/missions/UiDailyPassSystem.h"
#include "game/screens/missions/UiPassBoard.h"
#include "game/screens/missions/UiPassCell.h"
#include "game/screens/missions/UiPassSystem.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/shell/UiMainMenu.h"
#include "game/screens/shell/UiPassRedDot.h"
#include "game/screens/store/IAPManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

// Each number in a list follows a comma, so ",3,5" holds 3 and 5. A plain search for ",3" would
// also match ",35", and dropping the commas would turn ",3,5" into 35; both must answer no. An
// empty entry is not step 0, and "1x" is not step 1.
TEST(PassLadderTest, AStepIsCollectedOnlyWhenTheListHoldsItsWholeNumber) {
  struct Case {
    const char* list;
    int id;
    bool held;
  };
  for (const Case& c : {Case{",3,5", 3, true}, Case{",3,5", 5, true}, Case{",3,5", 35, false}, Case{",35", 3, false},
                        Case{",35", 5, false}, Case{"", 0, false}, Case{",", 0, false}, Case{",1x,2", 1, false},
                        Case{",10,20", 20, true}}) {
    EXPECT_EQ(PassLadder::Contains(c.list, c.id), c.held) << "'" << c.list << "' " << c.id;
  }
}

// A new player's tables with the pass board open on the level pass; the level-pass products
// the player owns are set on the purchase service.
class PassTest : public testing::ScreensFixture {
 protected:
  PassTest() {
    for (PlayerTable* t : std::initializer_list<PlayerTable*>{&db().statusTable, &db().goodsTable, &db().userInfoTable,
                                                              &db().passServerTable, &db().dailyPassServerTable})
      t->Initialize();
    Sent("tables");
    Step();
    iap_ = &engine().scenes().persistentScene().CreateGameObject("Iap").AddComponent<IAPManager>(nullptr);
    // The callback reads removeAd_ whenever it is called, so a test can turn ads off long after
    // the manager was built.
    ads_ = &engine().scenes().persistentScene().CreateGameObject("Ads").AddComponent<AdManager>(
        nullptr, [this] { return removeAd_; });
    board_ = &UiPassBoard::Build(ui());
    board_->gameObject().SetActive(true);
    Step();
  }
  UiPassSystem& Level() { return *board_->levelPass; }
  UiDailyPassSystem& Daily() {
    board_->tabs->OnSelect(1);
    Step();
    return *board_->dailyPass;
  }
  // Looks a cell up by its step id, not its place in the vector, and passes over inactive cells,
  // so only steps on show are found. A missing step throws instead of returning null, which also
  // lets a test prove that a step is not shown. The using-declaration below keeps the fixture's
  // own Step() visible, which this overload would otherwise hide.
  template <typename Cell>
  static Cell& Step(std::vector<Cell*>& cells, int id) {
    for (Cell* c : cells) {
      if (c->gameObject().activeSelf() && c->passInfo.id == id) return *c;
    }
    throw std::runtime_error("no cell for step " + std::to_string(id));
  }
  using testing::ScreensFixture::Step;
  void SetLevel(int level) {
    db().statusTable.GetTableData(StatusTable::Level)->Set(level);
    Step();
  }
  void SetKills(float kills) {
    db().userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount)->Set(kills);
    Step();
  }
  float Goods(const std::string& key) { return db().goodsTable.Value(key); }
  // Keeps the transaction bodies that contain the word, so a test can count the writes naming one
  // column.
  std::vector<std::string> Transactions(const std::string& word) {
    std::vector<std::string> out;
    for (const auto& r : Sent("transaction")) {
      if (r.body.find(word) != std::string::npos) out.push_back(r.body);
    }
    return out;
  }
  // Emits the click directly instead of sending a pointer, so hit testing and the interactable
  // flag play no part. What is tested is the handler's own refusal.
  void Press(engine::Button& button) {
    button.onClick.Emit();
    Step();
  }
  std::string LastAlarm() {
    auto texts = AlarmTexts();
    return texts.empty() ? std::string() : texts.back();
  }

  IAPManager* iap_ = nullptr;
  AdManager* ads_ = nullptr;
  bool removeAd_ = false;
  UiPassBoard* board_ = nullptr;
};

// Follows one cell from locked to collected on both tracks. Level 9 is one short of the step's 10,
// so both locks must hold; level 10 exactly must open them.
TEST_F(PassTest, LevelStepsOpenByLevelAndPayTheFreeTrackOnceAndThePaidTrackOnlyToOwners) {
  EXPECT_EQ(board_->levelPass->passTitle->text, "성장패스");
  EXPECT_EQ(Level().shownGroup(), 0);
  EXPECT_EQ(Level().passShopId, "levelpass_0");
  EXPECT_EQ(Level().passBuyButtonText->text, "패스 구매");
  // Step 1 of group 0 opens at level 10 and pays the sheet's stones free, 200 memory paid.
  UiPassCell& step = Step(Level().uiPassCellContainer, 1);
  // Taken from the sheet, so the check follows the row if its amount is changed. Index 1 in group
  // 0 is step 1.
  const float freeStones = TableManager::Instance().GetLevelPassDataByGroup(0)[1].reward1_value;
  EXPECT_EQ(step.descriptionText->text, "Lv 10");
  SetLevel(9);
  EXPECT_TRUE(step.lockIcon_Free->activeSelf());
  EXPECT_TRUE(step.lockIcon_Ad->activeSelf());
  EXPECT_FALSE(step.gaugeImage->activeSelf());
  Press(*step.freeButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::NotEnoughLevel);
  // Without the pass the paid button answers the product question first.
  Press(*step.adButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::NeedPass);
  // Recording the product is enough: with no purchase event sent, the next press gets past the
  // ownership question and stops at the level.
  iap_->PurchasedProductsDic["levelpass_0"] = 1;
  Press(*step.adButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::NotEnoughLevel);

  const float stones = Goods(GoodsTable::BlueStone);
  const int memory = db().statusTable.Value(StatusTable::Memory);
  SetLevel(10);
  EXPECT_FALSE(step.lockIcon_Free->activeSelf());
  EXPECT_TRUE(step.gaugeImage->activeSelf());
  Press(*step.freeButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::Received);
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BlueStone), stones + freeStones);
  EXPECT_EQ(db().passServerTable.Value(PassServerTable::levelpassFreeReward), ",1");
  EXPECT_TRUE(step.rewardedObject_Free->activeSelf());
  EXPECT_FALSE(step.rewardedObject_Ad->activeSelf());
  // The step and its stones go in one write.
  auto writes = Transactions(PassServerTable::levelpassFreeReward);
  // Must be an ASSERT, since writes[0] is read next and would be out of range on an empty vector.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find("BlueStone"), std::string::npos) << writes[0];

  Press(*step.freeButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::AlreadyReceived);
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BlueStone), stones + freeStones);

  // The paid track keeps its own list, so the ",1" already in the free list does not block this
  // claim.
  Press(*step.adButton);
  EXPECT_EQ(db().statusTable.Value(StatusTable::Memory), memory + 200);
  EXPECT_EQ(db().passServerTable.Value(PassServerTable::levelpassIAPReward), ",1");
  EXPECT_TRUE(step.rewardedObject_Ad->activeSelf());
  Press(*step.adButton);
  EXPECT_EQ(LastAlarm(), UiPassCell::AlreadyReceived);
  EXPECT_EQ(db().statusTable.Value(StatusTable::Memory), memory + 200);
  // Still one after two presses: the refused press sent no second write for the paid list.
  EXPECT_EQ(Transactions(PassServerTable::levelpassIAPReward).size(), 1u);
}

TEST_F(PassTest, MarkersFollowTheListsAndGroupsSwitchTheRowsAndTheProduct) {
  // Puts the list in place without collecting anything, which shows that the markers are drawn
  // from the stored list and not from a press. Steps 2 and 4 are the neighbours that must stay
  // unmarked.
  db().passServerTable.SetLocal(PassServerTable::levelpassFreeReward, ",3,5");
  Step();
  for (int id : {2, 3, 4, 5})
    EXPECT_EQ(Step(Level().uiPassCellContainer, id).rewardedObject_Free->activeSelf(), id == 3 || id == 5) << id;

  Level().RefreshPassView(1);
  Step();
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::passSelectedIdx), 1.0f);
  EXPECT_EQ(Level().passShopId, "levelpass_1");
  // Step ids run on from group to group instead of restarting. The levels fit (id + 1) * 5: step 1
  // opens at 10, step 10 at 55.
  EXPECT_EQ(Step(Level().uiPassCellContainer, 10).descriptionText->text, "Lv 55");
  // Step 3 belongs to group 0, so no active cell may carry it once group 1 is shown.
  EXPECT_THROW(Step(Level().uiPassCellContainer, 3), std::runtime_error);

  // A group the sheet does not have says so and leaves the shown group as it was.
  db().userInfoTable.GetTableData(UserInfoTable::passSelectedIdx)->Set(7);
  Step();
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{"미등록 된그룹 7"});
  EXPECT_EQ(Level().shownGroup(), 1);
  EXPECT_EQ(Level().passShopId, "levelpass_1");
  ClosePopups();

  // Buying something else leaves the screen alone; the group's own pass rebuilds it.
  iap_->PurchasedProductsDic["gem_1000"] = 1;
  iap_->WhenBuyComplete.Emit("gem_1000");
  Step();
  EXPECT_TRUE(PopupTexts().empty());
  // The product is recorded before the event goes out, so a listener that looks up ownership
  // already finds it.
  iap_->PurchasedProductsDic["levelpass_1"] = 1;
  iap_->WhenBuyComplete.Emit("levelpass_1");
  Step();
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{UiPassSystem::BuySuccess});
  EXPECT_EQ(Level().passBuyButtonText->text, UiPassSystem::OwnedText);
  EXPECT_FALSE(Level().passBuyButton->interactable);
  ClosePopups();
  // The button is no longer interactable, so the handler is called directly to show that it
  // refuses an owned pass by itself.
  Level().OnClickPassBuyButton();
  Step();
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{UiPassSystem::AlreadyOwned});
}

TEST_F(PassTest, DailyStepsOpenByTodaysKillsTheAdTrackPaysOnceAndANewDayClearsOnlyTheDailyLists) {
  UiDailyPassSystem& daily = Daily();
  EXPECT_EQ(daily.passTitle->text, "일일패스");
  // Step 0 opens at 100 kills: 50 stones free, 200 magic stones for an ad.
  UiDailyPassCell& step = Step(daily.uiPassCellContainer, 0);
  EXPECT_EQ(step.descriptionText->text, "몹 처치 100");
  // Just under the bound: a fractional count must not be rounded up to 100.
  SetKills(99.9f);
  EXPECT_TRUE(step.lockIcon_Ad->activeSelf());
  Press(*step.freeButton);
  EXPECT_EQ(LastAlarm(), UiDailyPassCell::NotEnoughKills);
  Press(*step.adButton);
  EXPECT_EQ(LastAlarm(), UiDailyPassCell::NotEnoughKills);
  // No question was opened, so the kill count is checked before the player is asked about an ad.
  EXPECT_EQ(TopYesNo(), nullptr);

  SetKills(100);
  EXPECT_EQ(daily.killCountText->text, "오늘 처치 : 100");
  const float stones = Goods(GoodsTable::BlueStone);
  Press(*step.freeButton);
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BlueStone), stones + 50);
  auto writes = Transactions(DailyPassServerTable::DailypassFreeReward);
  ASSERT_EQ(writes.size(), 1u);
  // The kill count travels in the same single transaction as the collected step and its stones.
  EXPECT_NE(writes[0].find(UserInfoTable::dailyEnemyKillCount), std::string::npos) << writes[0];
  EXPECT_NE(writes[0].find("BlueStone"), std::string::npos) << writes[0];

  // Two asks stacked before either is answered; with ads removed each yes pays at once.
  removeAd_ = true;
  const float magic = Goods(GoodsTable::MagicStone);
  Press(*step.adButton);
  Press(*step.adButton);
  // Named for the order of answering. Its yes must close it and uncover the other one, which the
  // ASSERT_NE against first confirms below.
  UiYesNoPopup* first = TopYesNo();
  ASSERT_NE(first, nullptr);
  first->OnClickYesButton();
  Step();
  UiYesNoPopup* second = TopYesNo();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  // Both questions were opened while the step was uncollected, so a check made only on the button
  // press would pay 400. The list has to be checked again on the yes, which then pays nothing and
  // reports the step as already received.
  second->OnClickYesButton();
  Step();
  EXPECT_FLOAT_EQ(Goods(GoodsTable::MagicStone), magic + 200);
  EXPECT_EQ(db().dailyPassServerTable.Value(DailyPassServerTable::DailypassAdReward), ",0");
  EXPECT_EQ(LastAlarm(), UiDailyPassCell::AlreadyReceived);
  EXPECT_TRUE(step.rewardedObject_Ad->activeSelf());

  // Gives the level pass something to lose, so that a day change clearing too much would show.
  db().passServerTable.SetLocal(PassServerTable::levelpassFreeReward, ",0");
  db().userInfoTable.DateChanged(false, false);
  Step();
  // With the lists cleared and the count back at 0, the step is uncollected and locked again.
  EXPECT_FALSE(step.rewardedObject_Free->activeSelf());
  EXPECT_FALSE(step.rewardedObject_Ad->activeSelf());
  EXPECT_TRUE(step.lockIcon_Free->activeSelf());
  EXPECT_EQ(daily.killCountText->text, "오늘 처치 : 0");
  EXPECT_EQ(db().passServerTable.Value(PassServerTable::levelpassFreeReward), ",0");
}

TEST_F(PassTest, ARewardOfAKindTheGameCannotAddIsRefusedBeforeTheStepIsRecorded) {
  // Far above what the first step needs, so the refusal below cannot come from the level.
  SetLevel(50);
  // Works on a copy of the sheet's first row and swaps only the kind of the free reward, leaving
  // the shared table as it was.
  PassInfo info = PassInfo::From(TableManager::Instance().GetLevelPassDataByGroup(0).front());
  info.rewardType_Free = static_cast<int>(Item_Type::Weapon0);
  const size_t before = Sent("transaction").size();
  EXPECT_EQ(PassLadder(db()).Collect(info, PassLadder::Track::Free), PassLadder::Outcome::UnknownKind);
  // Recording first and paying second would leave ",0" here, and the player could never collect
  // the step.
  EXPECT_EQ(db().passServerTable.Value(PassServerTable::levelpassFreeReward), "");
  EXPECT_EQ(Sent("transaction").size(), before);
  EXPECT_TRUE(PopupTexts().empty());
}

TEST_F(PassTest, TheMenuDotShowsWhileAStepCanBeCollected) {
  UiMainMenu& menu = UiMainMenu::Build(ui(), ui());
  Step();
  UiPassRedDot* dot = nullptr;
  // The menu holds its dots by their base type, so the pass dot is picked out by a cast.
  for (UiRedDotBase* d : menu.redDots) {
    if (auto* p = dynamic_cast<UiPassRedDot*>(d)) dot = p;
  }
  ASSERT_NE(dot, nullptr);
  SetLevel(1);
  EXPECT_FALSE(dot->Showing());
  // Level 5 opens step 0 and nothing more, as step 1 needs 10. Collecting that one step therefore
  // turns the dot off.
  SetLevel(5);
  EXPECT_TRUE(dot->Showing());
  Press(*Step(Level().uiPassCellContainer, 0).freeButton);
  EXPECT_FALSE(dot->Showing());
  // The paid track counts for an owner only.
  iap_->PurchasedProductsDic["levelpass_0"] = 1;
  // The dot is read straight after this event with no frame stepped between, so it has to be up to
  // date at once.
  iap_->WhenOwnedKnown.Emit();
  EXPECT_TRUE(dot->Showing());
  Press(*Step(Level().uiPassCellContainer, 0).adButton);
  EXPECT_FALSE(dot->Showing());
  // Both level tracks of step 0 are collected by now, so only the daily pass can light the dot: it
  // covers both passes.
  SetKills(100);
  EXPECT_TRUE(dot->Showing());
}

}  // namespace
}  // namespace mageborn
