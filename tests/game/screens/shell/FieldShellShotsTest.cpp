#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/battle/hud/UiQuickButtons.h"
#include "game/data/player/DatabaseManager.h"
#include "game/screens/growth/UiSkillBoard.h"
#include "game/screens/growth/UiSkillCell.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "game/screens/shell/UiTutorialManager.h"
#include "game/screens/social/RankManager.h"
#include "game/startup/PlayerData.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

using FieldShellShotsTest = testing::FieldShellFixture;

// Pictures to look at: the field with its menu folded and unfolded.
TEST_F(FieldShellShotsTest, MenuFoldedAndUnfolded) {
  ASSERT_NE(&menu(), nullptr);
  Shot("field-menu");
  Tap(menu().moreButton->gameObject());
  EXPECT_EQ(menu().moreButton->state.Value(), SubMenu_MoreButton::State::Opened);
  Shot("field-menu-more");
  Tap(menu().moreButton->gameObject());
  // A long nickname with a five-digit rank: the name line must still fit.
  if (!PlayerData::IsInstance())
    engine().scenes().persistentScene().CreateGameObject("Player").AddComponent<PlayerData>();
  PlayerData::Instance().NickName = "별빛마법사아리엘";
  RankInfo rank;
  rank.Rank = 12345;
  RankManager::Instance().myRankInfo[RankType::Level] = rank;
  DatabaseManager::Instance().statusTable.SetLocal(StatusTable::Level, 104);
  Tap(menu().Find("능력치")->gameObject());
  Shot("stat-board");
}

TEST_F(FieldShellShotsTest, SkillScreenItsDetailsAndTheSlotBoard) {
  Tap(menu().Find("스킬")->gameObject());
  auto* board = menu().Find("스킬")->popupObject->GetComponent<UiSkillBoard>();
  ASSERT_NE(board, nullptr);
  Shot("skill-board");
  Tap(board->cells.front()->gameObject());
  Shot("skill-details");
  board->descriptionPopup->Close();
  Tap(board->cells.front()->setSlotButton->gameObject());
  Shot("skill-slots");
}

// The longest task text, and a task done with its button out.
TEST_F(FieldShellShotsTest, TutorialPanel) {
  DatabaseManager::Instance().userInfoTable.SetLocal(UserInfoTable::tutorialCurrentStep, 32768);
  Step(2);
  Shot("tutorial-last-task");
  DatabaseManager::Instance().userInfoTable.SetLocal(UserInfoTable::tutorialCurrentStep, 8);
  UiTutorialManager::SetClear(TutorialStep::_3_Down);
  Step(2);
  Shot("tutorial-reward");
}

// The guide explains the potion chooser the first time it opens, over the field.
TEST_F(FieldShellShotsTest, PotionChooserGuide) {
  UiManagerDescription& guide = UiManagerDescription::Install(engine().scenes().persistentScene());
  Step();
  UiQuickButtons::Instance().ShowSelectPopup();
  Step(150);
  EXPECT_TRUE(guide.IsShowing());
  Shot("potion-guide");
  guide.OnClickSkipButton();
  UiQuickButtons::Instance().ShowSelectPopup();
  Step();
  EXPECT_FALSE(guide.IsShowing());
}

}  // namespace
}  // namespace mageborn
