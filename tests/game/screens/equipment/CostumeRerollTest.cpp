/*
 * Exercises costume option re-rolls at two levels: the CostumeReroll rules for price, locks,
 * refusals and saving, then the board and odds text built on them. The fixture loads the real
 * sheets but replaces the random source, so a test chooses between the lowest and highest draw
 * through pick_. Lock flips are saved after a delay, whereas a re-roll writes stones, options and
 * locks together at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/sheets/DataCheck.h"
#include "game/screens/equipment/CostumeReroll.h"
#include "game/screens/equipment/UiCostumProbView.h"
#include "game/screens/equipment/UiCostumeAbilityBoard.h"
#include "game/screens/shell/ContinueOpenButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class CostumeRerollTest : public testing::ScreensFixture {
 protected:
  // Base members and pick_ are ready before this body runs, so the sheets can be installed here.
  // The random function holds its own copy of the shared pointer: changing *pick_ in a test steers
  // later draws, and the installed TableManager can outlive the fixture.
  CostumeRerollTest() {
    GameSheets sheets;
    EXPECT_TRUE(DataCheck::Load(MAGEBORN_SOURCE_DIR "/assets", sheets).Ok());
    // 0 draws the first option with weight (grade 1); just under the top draws the last (grade 5).
    TableManager::Install(std::make_unique<TableManager>(
        std::move(sheets), [pick = pick_](float lo, float hi) { return *pick == 0 ? lo : hi * 0.99999f; }));
    db().costumeServerTable.Initialize();
    Sent("");
    db().goodsTable.SetLocal(GoodsTable::BlueStone, 10000);
  }
  // Costume 1 has three slots; owned here.
  CostumeReroll Robe() {
    // Ownership has to be set first, because an unowned costume refuses both locks and re-rolls.
    db().costumeServerTable.Find("costume1")->hasCostume.Set(true);
    return CostumeReroll(db(), *TableManager::Instance().CostumeData().Find(1));
  }
  // The send queue answers on its own thread; a loaded machine may take a while.
  std::vector<backend::ApiRequest> Transactions(size_t atLeast) {
    std::vector<backend::ApiRequest> out = Sent("transaction");
    // Polls up to 100 more times and then returns whatever has arrived, so a missing write shows
    // up in the caller's size check instead of hanging the test.
    for (int i = 0; i < 100 && out.size() < atLeast; ++i) out = Sent("transaction");
    return out;
  }

  std::shared_ptr<int> pick_ = std::make_shared<int>(0);
};

TEST_F(CostumeRerollTest, EachLockRaisesThePriceAndAllLockedRefuses) {
  CostumeReroll robe = Robe();
  ASSERT_EQ(robe.Slots(), 3);
  // The price is 200 times one plus the number of locks: 200 with none, 600 with two, 800 with all
  // three.
  EXPECT_EQ(robe.Price(), 200);
  robe.ToggleLock(0);
  robe.ToggleLock(2);
  EXPECT_EQ(robe.Price(), 600);
  robe.ToggleLock(1);
  EXPECT_EQ(robe.Price(), 800);
  EXPECT_EQ(robe.CheckReroll(), CostumeReroll::Check::AllLocked);
  EXPECT_EQ(robe.Message(CostumeReroll::Check::AllLocked), "모든 능력치가 잠겨있습니다.");
  EXPECT_FALSE(robe.Reroll());
  robe.ToggleLock(1);
  // Unlocking slot 1 brings the price back to 600, so 599.9 stones fall just short.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 599.9f);
  EXPECT_EQ(robe.CheckReroll(), CostumeReroll::Check::NoStones);
  CostumeReroll unowned(db(), *TableManager::Instance().CostumeData().Find(3));
  // Enough stones for an unlocked re-roll, so the refusal can come from ownership alone.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 1000);
  EXPECT_EQ(unowned.CheckReroll(), CostumeReroll::Check::NotOwned);
  EXPECT_FALSE(unowned.ToggleLock(0));

  // The lock flips make one write, two seconds after the last.
  const int rows = static_cast<int>(Sent("rows").size());
  Wait(1.9);
  EXPECT_EQ(static_cast<int>(Sent("rows").size()), rows);
  Wait(0.2);
  EXPECT_EQ(static_cast<int>(Sent("rows").size()), rows + 1);
}

TEST_F(CostumeRerollTest, ARerollKeepsLockedSlotsPaysAndIsWrittenAtOnce) {
  CostumeReroll robe = Robe();
  // One lock makes the price 400, and 10000 - 400 gives the 9600 looked for in the request body
  // below.
  robe.ToggleLock(1);
  *pick_ = 1;
  ASSERT_TRUE(robe.Reroll());
  EXPECT_EQ(robe.Option(0), 44);
  EXPECT_EQ(robe.Option(1), -1) << "locked: the draw made for it is dropped";
  EXPECT_EQ(robe.Option(2), 44);
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 10000 - 400);
  EXPECT_FALSE(DelayedServerSync::Instance().IsPending(robe.LockSaveKey())) << "the re-roll's write carries the lock";
  const auto writes = Transactions(1);
  ASSERT_EQ(writes.size(), 1u) << "no waiting: the stones are never saved without the options";
  EXPECT_NE(writes[0].body.find("9600"), std::string::npos) << writes[0].body;
  EXPECT_NE(writes[0].body.find("44,-1,44"), std::string::npos) << writes[0].body;

  // An unlocked top-grade option asks first; a locked one does not.
  EXPECT_EQ(robe.CheckReroll(), CostumeReroll::Check::TopGrade);
  // Both top-grade slots get locked and slot 1, still empty at -1, is unlocked, so nothing worth
  // asking about is left open to the draw.
  robe.ToggleLock(0);
  robe.ToggleLock(2);
  robe.ToggleLock(1);
  EXPECT_EQ(robe.CheckReroll(), CostumeReroll::Check::Ok);
}

TEST_F(CostumeRerollTest, TheQuestionHoldsTheRepeatAndNoKeepsTheOptions) {
  CostumeReroll robe = Robe();
  *pick_ = 1;
  // With no locks and the highest draw, all three slots become top grade, which is what makes the
  // board ask. The board works on the same costume record, so robe can check the options
  // afterwards.
  robe.Reroll();
  UiCostumeAbilityBoard& board = UiCostumeAbilityBoard::Build(ui(), ui());
  board.Initialize(*TableManager::Instance().CostumeData().Find(1));
  Step();
  board.OnClickGachaButton();
  UiYesNoPopup* question = TopYesNo();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->description->text, CostumeReroll::TopGradeQuestion);
  EXPECT_FALSE(board.continueOpenButton->canExecute);
  // Read after the setup re-roll has been paid, so the later comparison covers the board's clicks
  // alone.
  const float stones = db().goodsTable.Value(GoodsTable::BlueStone);
  ClosePopups();
  board.OnClickGachaButton();
  TopYesNo()->OnClickNoButton();
  Step();
  EXPECT_TRUE(board.continueOpenButton->canExecute);
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), stones);
  EXPECT_EQ(robe.Option(0), 44);
}

TEST_F(CostumeRerollTest, TheOddsListEveryOptionAndTheEmptyShareAddingUpToAHundred) {
  const std::string text = UiCostumProbView::ProbText();
  double sum = 0;
  int lines = 0;
  // Each share follows a space and an opening bracket; atof starts two characters on and stops at
  // the percent sign. An option name containing that same pair would be counted as an extra line.
  for (size_t at = text.find(" ("); at != std::string::npos; at = text.find(" (", at + 1)) {
    sum += std::atof(text.c_str() + at + 2);
    ++lines;
  }
  EXPECT_EQ(lines, static_cast<int>(TableManager::Instance().CostumeAbility().dataArray.size()));
  // Shares are printed with two decimals, so each may be off by up to 0.005 and the sum cannot be
  // held to exactly 100.
  EXPECT_NEAR(sum, 100.0, 0.05);
  EXPECT_NE(text.find("빈 슬롯 (0.00%)"), std::string::npos);
  EXPECT_NE(text.find("<color=#ff0000ff>마법공격력 증가 +20%"), std::string::npos) << "grade 5 in red";
  EXPECT_NE(text.find("<color=#00ffffff>마법공격력 증가 +12%"), std::string::npos) << "grade 4 in cyan";
}

}  // namespace
}  // namespace mageborn
