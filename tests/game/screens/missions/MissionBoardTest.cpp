#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/DailyMissionClaim.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/screens/missions/UiDailyMissionBoard.h"
#include "game/screens/missions/UiDailyMissionCell.h"
#include "game/screens/shell/UiDailyMissionRedDot.h"
#include "game/screens/shell/UiMainMenu.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

// A mission whose requirement is 10 and pays 100 gems each time.
constexpr const char* kTen = "WeaponLevelUp";

class MissionBoardTest : public testing::ScreensFixture {
 protected:
  MissionBoardTest() : board_(Board(ui(), db())) {
    board_.gameObject().SetActive(true);
    // The counters' load is answered on the queue's thread: on a busy machine a frame later
    // than here, and it would set the counters a test has raised back to 0.
    Sent("tables");
    Step();
  }
  // A new account's counters (a direct field start never loads them), then the board.
  static UiDailyMissionBoard& Board(engine::Transform& parent, DatabaseManager& db) {
    db.dailyMissionTable.Initialize();
    return UiDailyMissionBoard::Build(parent);
  }
  UiDailyMissionCell& Cell(DailyMissionKey key) { return *board_.cellContainer.at(static_cast<int>(key)); }
  int Counter(const std::string& column) { return db().dailyMissionTable.Value(column); }
  void Raise(const std::string& column, int amount) {
    db().dailyMissionTable.UpdateMissionData(column, amount);
    Step();
  }
  std::vector<std::string> WritesMentioning(const std::string& part, const std::string& word) {
    std::vector<std::string> out;
    for (const auto& r : Sent(part)) {
      if (r.body.find(word) != std::string::npos) out.push_back(r.body);
    }
    return out;
  }

  UiDailyMissionBoard& board_;
};

TEST(MissionFactorTest, WholeMultiplesOnlyAndNeverForARequirementOfZeroOrLess) {
  struct Case {
    int counter, require, factor;
  };
  for (const Case& c : {Case{27, 10, 2}, Case{30, 10, 3}, Case{9, 10, 0}, Case{10, 10, 1}, Case{5, 0, 0},
                        Case{5, -3, 0}, Case{-4, -3, 0}}) {
    EXPECT_EQ(DailyMissionClaim::Factor(c.counter, c.require), c.factor) << c.counter << "/" << c.require;
  }
}

TEST_F(MissionBoardTest, AClaimPaysEveryWholeMultipleKeepsTheRestAndWritesCounterAndGemsAtOnce) {
  UiDailyMissionCell& cell = Cell(DailyMissionKey::WeaponLevelUp);
  Raise(kTen, 27);
  EXPECT_EQ(cell.gaugeText->text, "27/10");
  EXPECT_EQ(cell.rewardNum->text, "200개");
  EXPECT_TRUE(cell.getButton->interactable);
  EXPECT_EQ(cell.transform().parent()->children().front(), &cell.transform());
  const float gems = db().goodsTable.Value(GoodsTable::BlueStone);
  // A counter write is waiting from the raise; the claim takes its place.
  db().UpdateDailyMission(DailyMissionKey::WeaponLevelUp, 0);
  Tap(cell.getButton->gameObject());

  EXPECT_EQ(Counter(kTen), 7);
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), gems + 200);
  EXPECT_EQ(cell.gaugeText->text, "7/10");
  EXPECT_FALSE(cell.getButton->interactable);
  EXPECT_EQ(cell.transform().parent()->children().back(), &cell.transform());
  EXPECT_FALSE(DelayedServerSync::Instance().IsPending(DatabaseManager::DailyMissionSyncKey(kTen)));
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"보석 200개 획득!!"});

  // Quitting half a second later finds nothing left to send: one transaction carries both.
  Wait(0.5);
  const auto sent = WritesMentioning("transaction", kTen);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("BlueStone"), std::string::npos);
  EXPECT_NE(sent[0].find(":7"), std::string::npos) << sent[0];
  EXPECT_EQ(DelayedServerSync::Instance().PendingCount(), 0u);
  // A second press pays nothing.
  cell.OnClickGetButton();
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), gems + 200);
}

TEST_F(MissionBoardTest, ContinuousKillsAreStillWrittenWithinTheMaximumWait) {
  // One kill a second keeps resetting the 3-second wait; the cap writes anyway.
  for (int s = 0; s < 14; ++s) {
    db().UpdateDailyMission(DailyMissionKey::KillEnemy, 1);
    Wait(1);
  }
  EXPECT_TRUE(WritesMentioning("rows", "KillEnemy").empty());
  for (int s = 0; s < 2; ++s) {
    db().UpdateDailyMission(DailyMissionKey::KillEnemy, 1);
    Wait(1);
  }
  const auto writes = WritesMentioning("rows", "KillEnemy");
  ASSERT_EQ(writes.size(), 1u);
  // A burst still makes one write, 3 seconds after its last raise.
  for (int i = 0; i < 20; ++i) db().UpdateDailyMission(DailyMissionKey::KillEnemy, 1);
  Wait(3.1);
  EXPECT_EQ(WritesMentioning("rows", "KillEnemy").size(), 2u);
}

TEST_F(MissionBoardTest, TheMenuDotShowsWhileAnyMissionIsCollectable) {
  UiMainMenu& menu = UiMainMenu::Build(ui(), ui());
  Step();
  UiDailyMissionRedDot* dot = nullptr;
  for (UiRedDotBase* d : menu.redDots) {
    if (auto* m = dynamic_cast<UiDailyMissionRedDot*>(d)) dot = m;
  }
  ASSERT_NE(dot, nullptr);
  EXPECT_FALSE(dot->Showing());
  Raise("Attendance", 1);
  Raise(kTen, 10);
  EXPECT_TRUE(dot->Showing());
  Cell(DailyMissionKey::Attendance).OnClickGetButton();
  Step();
  EXPECT_TRUE(dot->Showing());
  Cell(DailyMissionKey::WeaponLevelUp).OnClickGetButton();
  Step();
  EXPECT_FALSE(dot->Showing());
}

}  // namespace
}  // namespace mageborn
