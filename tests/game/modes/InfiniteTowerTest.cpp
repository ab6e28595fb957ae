/*
 * Plays tower floors and checks how an attempt ends and what it pays. Enter stores the floor index
 * and opens the mode, and the tests then kill monsters one at a time or let the mage die or the
 * time run out. Clearing a floor raises the stored index, pays the reward and sends the score,
 * while a failed attempt changes neither index nor gems. The entry view is tested apart, on the
 * field, with the same stored index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/Enemy.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/ContentsEntry.h"
#include "game/modes/InfiniteTowerEnterView.h"
#include "game/modes/InfiniteTowerManager.h"
#include "game/modes/UiInfinityTowerResult.h"
#include "game/screens/rewards/UiRewardList.h"
#include "tests/game/modes/ModeFixture.h"

namespace mageborn {
namespace {

class InfiniteTowerTest : public testing::ModeFixture {
 protected:
  void Enter(int floorIdx) {
    // Set before the mode opens, so that the attempt starts on this floor.
    db().userInfoTable.SetLocal(UserInfoTable::currentFloorIdx, static_cast<float>(floorIdx));
    Open(ContentsType::InfiniteTower);
    Advance(1.1);  // the floor comes a second in
  }
  InfiniteTowerManager& tower() { return Manager<InfiniteTowerManager>(); }
  const TowerTableData& Floor(int idx) { return *TableManager::Instance().TowerTableData().Find(idx); }
  float Floors() { return db().userInfoTable.Value(UserInfoTable::currentFloorIdx); }
  float Gems() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // A dead monster leaves the list, so repeated calls work through it from the front. The list
  // must not be empty. The damage is far above a monster's hp, so one hit is enough.
  void KillOne() { tower().spawnedEnemyList.front()->agentHpController()->UpdateHp(-1e9f); }
  UiInfinityTowerResult& result() { return *tower().uiInfinityTowerResult; }
};

TEST_F(InfiniteTowerTest, TheFloorIsClearedWhenItsLastMonsterFalls) {
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 0);
  Enter(0);
  const TowerTableData& floor = Floor(0);
  ASSERT_EQ(static_cast<int>(tower().spawnedEnemyList.size()), floor.spawnnum);
  const Enemy& first = *tower().spawnedEnemyList.front();
  EXPECT_EQ(first.tableData->templatename, floor.materialtype);
  EXPECT_FLOAT_EQ(first.tableData->hp, floor.hp);
  EXPECT_EQ(first.tableData->exp, 0) << "tower monsters give no experience";
  // Starts at 1 to leave one monster standing: with 5 on the floor it kills 4, and the fight must
  // still be on.
  for (int i = 1; i < floor.spawnnum; ++i) KillOne();
  EXPECT_EQ(tower().contentsState.Value(), ContentsState::Fight);
  EXPECT_FLOAT_EQ(Floors(), 0);
  KillOne();
  EXPECT_EQ(tower().contentsState.Value(), ContentsState::Clear);
  EXPECT_FLOAT_EQ(Floors(), 1);
  EXPECT_FLOAT_EQ(Gems(), static_cast<float>(floor.rewardvalue)) << "row 0 pays gems";
  EXPECT_EQ(result().resultText->text, "클리어!!");
  // The ranking gets the index of the floor cleared, read before it was raised.
  const auto scores = Requests("/v1/rankings/Rank_Infinity/score");
  ASSERT_EQ(scores.size(), 1u);
  // Floor 0 goes to the ranking while the stored index is already 1.
  EXPECT_EQ(nlohmann::json::parse(scores[0].body)["columns"]["Floor"], 0);
  EXPECT_TRUE(result().dungeonRewardView->gameObject().activeSelf());
  EXPECT_EQ(result().dungeonRewardView->VisibleCount(), 1);
  // The attempt had its result: the countdown running out later changes nothing.
  Advance(70);
  EXPECT_EQ(tower().contentsState.Value(), ContentsState::Clear);
  EXPECT_EQ(result().resultText->text, "클리어!!");
  EXPECT_FLOAT_EQ(Floors(), 1);
}

TEST_F(InfiniteTowerTest, DyingOrRunningOutOfTimePaysNothing) {
  struct Case {
    bool die;
    const char* title;
  };
  for (Case c : {Case{true, "실패!"}, Case{false, "시간초과!"}}) {
    db().goodsTable.SetLocal(GoodsTable::BlueStone, 0);
    Enter(3);
    // One monster falls first, so the test also shows that a part of a floor earns nothing.
    KillOne();
    if (c.die) {
      PlayerStatusController& player = PlayerStatusController::Instance();
      // One more than the hp left, so the mage dies whatever the full hp is.
      player.UpdateHp(-player.hp.Value() - 1);
      Advance(0.5);
    } else {
      Advance(62);
    }
    EXPECT_EQ(result().resultText->text, c.title);
    EXPECT_FALSE(result().dungeonRewardView->gameObject().activeSelf());
    EXPECT_TRUE(result().failObject->activeSelf());
    EXPECT_TRUE(tower().spawnedEnemyList.empty());
    EXPECT_FLOAT_EQ(Floors(), 3);
    EXPECT_FLOAT_EQ(Gems(), 0);
  }
}

TEST_F(InfiniteTowerTest, TheEntryShowsTheNextFloorOrThatAllAreCleared) {
  Open(ContentsType::NormalField);
  InfiniteTowerEnterView& view =
      InfiniteTowerEnterView::Build(engine().scenes().activeScene()->Find("BattleCanvas")->transform());
  db().userInfoTable.SetLocal(UserInfoTable::currentFloorIdx, 0);
  view.Refresh();
  // The text counts floors from 1, so index 0 reads as floor 1.
  EXPECT_EQ(view.currentStageText->text, "1층 도전");
  EXPECT_TRUE(view.normalRoot->activeSelf());
  EXPECT_EQ(view.dungeonRewardView->VisibleCount(), 1);
  // Every floor cleared: shown, and refused before anything is charged.
  const auto floors = static_cast<float>(TableManager::Instance().TowerTable().dataArray.size());
  // Floors have the indexes 0 to n - 1, so n means there is none left. With 100 floors that would
  // be index 100.
  db().userInfoTable.SetLocal(UserInfoTable::currentFloorIdx, floors);
  // Level and gems are ample here, which leaves the cleared tower as the reason for the refusal.
  db().statusTable.SetLocal(StatusTable::Level, 100);
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 10000);
  view.Refresh();
  EXPECT_EQ(view.currentStageText->text, InfiniteTowerEnterView::AllClearText);
  EXPECT_TRUE(view.allClearRoot->activeSelf());
  EXPECT_FALSE(view.normalRoot->activeSelf());
  ContentsEntry entry;
  entry.enter = [](ContentsType) { ADD_FAILURE() << "entered a cleared tower"; };
  EXPECT_FALSE(entry.TryEnter(ContentsType::InfiniteTower));
  EXPECT_FLOAT_EQ(Gems(), 10000);
}

TEST_F(InfiniteTowerTest, Pictures) {
  Enter(0);
  Advance(1);
  Shot("mode-tower");
  while (!tower().spawnedEnemyList.empty()) KillOne();
  // A few frames for the result to show before the picture.
  Step(10);
  Shot("mode-tower-clear");
}

}  // namespace
}  // namespace mageborn
