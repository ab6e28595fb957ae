/*
 * Takes pictures of the battle screen, the entry popup and the boss board, with a few checks that
 * each is really open.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/modes/UiBossContentsBoard.h"
#include "game/modes/UiContentsBoard.h"
#include "game/modes/UiContentsEnterPopup.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

using ContentsShotsTest = testing::FieldShellFixture;

// Pictures to look at: the battle screen of a level-45 player and the bonus dungeon's entry popup.
TEST_F(ContentsShotsTest, BattleScreenAndTheEntryPopup) {
  // Level 45 lies between the bonus dungeon's 30 and the tower's 60, so the board shows open and
  // locked modes together.
  DatabaseManager::Instance().statusTable.SetLocal(StatusTable::Level, 45);
  DatabaseManager::Instance().userInfoTable.SetLocal(UserInfoTable::bonusDungeonEnterCount, 1);
  Tap(menu().Find("전투")->gameObject());
  auto* board = menu().Find("전투")->popupObject->GetComponent<UiContentsBoard>();
  ASSERT_NE(board, nullptr);
  Shot("contents-board");
  board->enterPopup->Initialize(ContentsType::BonusDefense);
  Step();
  EXPECT_TRUE(board->enterPopup->rootObject->activeSelf());
  Shot("contents-enter-popup");
  board->enterPopup->ClosePopup();
  // The raid needs level 100, so the level is raised before its button is pressed.
  DatabaseManager::Instance().statusTable.SetLocal(StatusTable::Level, 100);
  board->openButtons[2]->Press();
  Step(5);
  EXPECT_TRUE(board->bossBoard->rootObject->activeSelf());
  Shot("contents-boss-board");
}

}  // namespace
}  // namespace mageborn
