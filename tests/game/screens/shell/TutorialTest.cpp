/*
 * Walks the tutorial chain from its first task to its last and checks what is shown, marked, paid
 * and sent. Progress lives in UserInfoTable: tutorialCurrentStep holds the current task as a power
 * of two, and tutorialClearFlags is the sum of the tasks done. SetClear marks a task, the panel
 * shows its button once the current task is marked, and OnClickReward pays blue stones and moves
 * to the next task. Tests build the panel only when they need it, because it reads the stored
 * state and the play mode as it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/TutorialProgress.h"
#include "game/framework/SettingData.h"
#include "game/framework/SoundManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "game/screens/shell/UiTutorialManager.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn::testing {
namespace {

class TutorialTest : public ScreensFixture {
 protected:
  TutorialTest() {
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    engine::GameObject& keep = engine().scenes().persistentScene().CreateGameObject("Managers");
    keep.AddComponent<SettingData>();
    keep.AddComponent<SoundManager>();
    guide = &UiManagerDescription::Install(engine().scenes().persistentScene());
    Step();
  }
  // Builds the panel on first use, so a test can first put a GameManager or table values in place;
  // the frame that follows lets it start before it is read.
  UiTutorialManager& Panel() {
    if (panel_ == nullptr) {
      panel_ = &UiTutorialManager::Build(ui());
      Step();
    }
    return *panel_;
  }
  // The panel as the next field load builds it again.
  void Rebuild() {
    // Needs a panel built earlier through Panel(). The frame after Destroy lets the old panel go
    // before the new one is built.
    scene().Destroy(panel_->gameObject());
    panel_ = nullptr;
    Step();
    Panel();
  }
  float Stones() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // The underscore keeps this name apart from the fixture's Step(), which a member called Step
  // would hide.
  int Step_() { return TutorialProgress::CurrentStep(); }
  // False as well when the button itself is on but a parent, such as the hidden panel, is not.
  bool ButtonShown() { return Panel().rewardButton->gameObject().activeInHierarchy(); }

  UiManagerDescription* guide = nullptr;

 private:
  UiTutorialManager* panel_ = nullptr;
};

TEST_F(TutorialTest, ANewPlayerSeesThePortalTaskAndIsPaidOnceItIsDone) {
  UiTutorialManager& panel = Panel();
  // The chain starts at 2, the value of _1_MoveField, which is also the flag that marks this task
  // as done.
  EXPECT_EQ(Step_(), 2);
  EXPECT_NE(panel.description->text.find("포탈"), std::string::npos);
  EXPECT_EQ(panel.rewardText->text, "보상 3000");
  EXPECT_FALSE(ButtonShown());
  // A tap on a button that is not there yet, or any call, pays nothing: the flags decide.
  panel.OnClickReward();
  EXPECT_EQ(Stones(), 0.f);
  EXPECT_EQ(Step_(), 2);

  UiTutorialManager::SetClear(TutorialStep::_1_MoveField);
  Step();
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::tutorialClearFlags), 2.f);
  Tap(panel.rewardButton->gameObject());
  EXPECT_EQ(Stones(), 3000.f);
  EXPECT_EQ(Step_(), 4);
  EXPECT_FALSE(ButtonShown());
  EXPECT_NE(panel.description->text.find("이단 점프"), std::string::npos);
  const auto writes = Sent("transaction");
  // The stones and the new step travel in one write, so the reward is not sent apart from the step
  // that keeps it from being paid twice.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].body.find("\"BlueStone\""), std::string::npos) << writes[0].body;
  EXPECT_NE(writes[0].body.find("\"tutorialCurrentStep\""), std::string::npos) << writes[0].body;
  const auto& played = SoundManager::Instance().playedSounds();
  EXPECT_NE(std::find(played.begin(), played.end(), UiTutorialManager::RewardSound), played.end());
}

TEST_F(TutorialTest, ThePanelWaitsOutsideThePlayModesAndIsBackOnTheField) {
  GameManager& gm = scene().CreateGameObject("GameManager").AddComponent<GameManager>();
  EXPECT_TRUE(Panel().rootObject->activeSelf());
  for (ContentsType mode : {ContentsType::BonusDefense, ContentsType::SingleRaid, ContentsType::InfiniteTower}) {
    // The mode is set before the rebuild, because the panel decides whether to show itself when it
    // starts.
    gm.contentsType = mode;
    Rebuild();
    EXPECT_FALSE(Panel().rootObject->activeSelf()) << static_cast<int>(mode);
    // A task done inside the mode is still marked, and pays once the field shows it.
    UiTutorialManager::SetClear(TutorialStep::_1_MoveField);
    Step();
    EXPECT_FALSE(Panel().rootObject->activeSelf());
  }
  gm.contentsType = ContentsType::NormalField;
  Rebuild();
  EXPECT_TRUE(Panel().rootObject->activeSelf());
  // The mark made inside the modes outlived the rebuilds, and since no reward was taken the button
  // is waiting.
  EXPECT_TRUE(ButtonShown());
}

TEST_F(TutorialTest, TheChainRunsInOrderEarlyTasksPayWhenReachedAndTheLastHidesThePanelForGood) {
  UiTutorialManager& panel = Panel();
  // Done long before the chain gets there: its button waits for the chain.
  UiTutorialManager::SetClear(TutorialStep::_10_EquipWeapon);
  // Doubles each round: 2, 4, 8 and so on up to 32768, which makes 15 tasks.
  int expectedStep = 2;
  float expectedStones = 0;
  while (Step_() != static_cast<int>(TutorialStep::Clear)) {
    ASSERT_EQ(Step_(), expectedStep);
    const bool early = expectedStep == static_cast<int>(TutorialStep::_10_EquipWeapon);
    // Before the current task is marked, the button may show only for the one marked ahead of the
    // loop.
    EXPECT_EQ(ButtonShown(), early) << expectedStep;
    // For the early task this marks a flag already set, which must change nothing.
    UiTutorialManager::SetClear(static_cast<TutorialStep>(expectedStep));
    Step();
    ASSERT_TRUE(ButtonShown()) << expectedStep;
    const bool last = expectedStep == static_cast<int>(TutorialStep::_12_ClearGoblin);
    EXPECT_EQ(panel.rewardText->text, last ? "보상 50000" : "보상 3000");
    panel.OnClickReward();
    Step();
    expectedStones += last ? 50000.f : 3000.f;
    EXPECT_EQ(Stones(), expectedStones);
    expectedStep *= 2;
  }
  // 2 doubled 15 times is 65536, one doubling past the last task.
  EXPECT_EQ(expectedStep, 65536);
  EXPECT_EQ(Stones(), 14 * 3000.f + 50000.f);
  EXPECT_TRUE(panel.isAllCleared);
  EXPECT_FALSE(panel.rootObject->activeSelf());
  // Nothing more is marked or paid, and the next field's panel stays hidden.
  const float flags = db().userInfoTable.Value(UserInfoTable::tutorialClearFlags);
  // 2 + 4 + ... + 32768 = 65534: the flag of each task is set, and nothing below or above them.
  EXPECT_EQ(flags, 65534.f);
  // The flags are emptied first, so that a false from SetClear can only come from the chain being
  // finished, not from a flag already set.
  db().userInfoTable.SetLocal(UserInfoTable::tutorialClearFlags, 0);
  EXPECT_FALSE(TutorialProgress::SetClear(TutorialStep::_2_Jump));
  Rebuild();
  EXPECT_TRUE(Panel().isAllCleared);
  EXPECT_FALSE(Panel().rootObject->activeSelf());
  Panel().OnClickReward();
  // Still 14 * 3000 + 50000 = 92000, so the call on the finished chain paid nothing.
  EXPECT_EQ(Stones(), 92000.f);
}

TEST_F(TutorialTest, LevelsAtOrAboveTheirMarkAndKillsMarkTheirTasks) {
  // Built before any value changes, because it is the panel that listens to the level and the kill
  // count.
  Panel();
  StatusTable& status = db().statusTable;
  status.SetLocal(StatusTable::Level, 4);
  Step();
  // 128 is the task for level 5, and 16384 belongs to a later mark that level 6 does not reach but
  // level 25 does.
  EXPECT_FALSE(TutorialProgress::IsCleared(128));
  EXPECT_FALSE(guide->IsShowing());
  // A jump over 5 in one change still counts, and the guide explains stats once.
  status.SetLocal(StatusTable::Level, 6);
  Step();
  EXPECT_TRUE(TutorialProgress::IsCleared(128));
  EXPECT_FALSE(TutorialProgress::IsCleared(16384));
  EXPECT_TRUE(guide->IsShowing());
  EXPECT_TRUE(UiManagerDescription::Shown(ManagerDescriptionType::statusDescription));
  guide->OnClickSkipButton();
  // Level 7 is also past the mark of 5, but the stats were already explained, so the guide stays
  // hidden.
  status.SetLocal(StatusTable::Level, 7);
  Step();
  EXPECT_FALSE(guide->IsShowing());

  // A flag write that was lost is made good when the next field's panel subscribes.
  db().userInfoTable.SetLocal(UserInfoTable::tutorialClearFlags, 0);
  status.SetLocal(StatusTable::Level, 25);
  Rebuild();
  // No level change reaches the new panel: it finds level 25 as it starts and restores both marks,
  // 128 + 16384 = 16512.
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::tutorialClearFlags), 128.f + 16384.f);

  EXPECT_FALSE(TutorialProgress::IsCleared(16));
  UserInfoTable& info = db().userInfoTable;
  info.SetLocal(UserInfoTable::dailyEnemyKillCount, 0);  // the daily reset lowers it: no kill
  Step();
  EXPECT_FALSE(TutorialProgress::IsCleared(16));
  // Only a rise counts as a kill, here from 0 to 1.
  info.SetLocal(UserInfoTable::dailyEnemyKillCount, 1);
  Step();
  EXPECT_TRUE(TutorialProgress::IsCleared(16));
}

TEST_F(TutorialTest, TaskTexts) {
  // The reward passed in appears only where the task's text has room for it: the text of 32768
  // prints the 50000, the text of 64 leaves it out.
  EXPECT_EQ(TutorialProgress::TaskText(64, 50000), "오른쪽 상단 스킬 메뉴에서 스킬의 레벨을 올려 보세요");
  EXPECT_EQ(TutorialProgress::TaskText(32768, 50000),
            "레벨 30달성 후에\n오른쪽 상단 전투 메뉴에서\n고블린 도적단 소탕를 클리어 해보세요\n보상 : "
            "<color=yellow>마나스톤 50000개</color>");
  // 0 and 3 are not single powers of two, and 65536 and 131072 lie beyond the last task, 32768.
  for (int unknown : {0, 3, 65536, 131072}) EXPECT_EQ(TutorialProgress::TaskText(unknown, 1), "미등록") << unknown;
  // A stored step that is not a task shows "미등록" and pays nothing.
  db().userInfoTable.SetLocal(UserInfoTable::tutorialCurrentStep, 3);
  // The flags hold both bits of step 3, since 3 & 3 = 3, so a bare mask test would take it for a
  // finished task; it must be refused because no such task exists.
  db().userInfoTable.SetLocal(UserInfoTable::tutorialClearFlags, 3);
  Panel();
  EXPECT_EQ(Panel().description->text, "미등록");
  EXPECT_FALSE(ButtonShown());
  Panel().OnClickReward();
  EXPECT_EQ(Stones(), 0.f);
}

}  // namespace
}  // namespace mageborn::testing
