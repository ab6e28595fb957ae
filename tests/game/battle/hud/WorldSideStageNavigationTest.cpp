/*
 * Checks the on-screen ways to change stage: the portal's reaction button, the stage name with its
 * arrows, and the quick-move board. Map, arrival side and mode are set in the shared game manager
 * before the UI is built, and a frame is stepped before its state is read. The quick-move tests
 * compare the board with the stage table itself, then press a cell and follow the result through
 * the game manager, the saved user info and auto-hunt.
 */
#include "tests/game/battle/world/NavigationFixture.h"

namespace mageborn::testing {
namespace {

TEST(WorldSideStageLabelTest, LabelsByChapterAndStage) {
  struct Case {
    int map;
    const char* label;
  };
  // From map 1 on, six maps make a chapter: 6 is the last of the first, "1-6", and 7 opens the
  // second, "2-1". Map 0 stands outside that count.
  for (Case c :
       {Case{0, "마왕성 정원"}, Case{1, "1-1"}, Case{6, "1-6"}, Case{7, "2-1"}, Case{12, "2-6"}, Case{13, "3-1"}}) {
    EXPECT_EQ(UiStageNameIndicater::StageLabel(c.map), c.label) << c.map;
  }
}

TEST_F(WorldSideNavigationTest, StandingInAPortalOffersTheReactionButtonUnlessAutoHuntIsOn) {
  OnMap(3, InitPlayerPortalPosit::Left);
  BuildPortals();
  // Lets the arrival placement finish, so it cannot pull the player back out of the portal
  // afterwards.
  Step(30);
  player->transform().SetPosition({35, 1});
  Step(10);
  EXPECT_TRUE(button->shown());
  EXPECT_EQ(button->description->text, "다음맵");

  AutoManager::Instance().SetAuto(true);
  // Holding up would normally take the portal; under auto-hunt the map must stay at 3.
  stick->Vertical = 1;
  Step(10);
  EXPECT_FALSE(button->shown());
  EXPECT_EQ(gm().currentMapIdx.Value(), 3);

  AutoManager::Instance().SetAuto(false);
  // x 20 is clear of both portals, and with auto-hunt off again only the distance can hide the
  // button.
  player->transform().SetPosition({20, 1});
  stick->Vertical = 0;
  Step(10);
  EXPECT_FALSE(button->shown());
}

TEST_F(WorldSideNavigationTest, StageArrowsHideAtTheEndsOfTheChain) {
  struct Case {
    int map;
    bool left;
    bool right;
  };
  // The two ends each lose the arrow that would lead off the chain; map 5 stands for the middle
  // and keeps both.
  for (Case c : {Case{0, false, true}, Case{5, true, true}, Case{LastMap(), true, false}}) {
    OnMap(c.map, InitPlayerPortalPosit::Left);
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    UiStageNameIndicater& indicator = UiStageNameIndicater::Build(canvas.transform(), nullptr);
    Step();
    EXPECT_EQ(indicator.leftButton->gameObject().activeSelf(), c.left) << c.map;
    EXPECT_EQ(indicator.rightButtln->gameObject().activeSelf(), c.right) << c.map;
    EXPECT_EQ(indicator.description->text, UiStageNameIndicater::StageLabel(c.map));
    // Removes this case's UI and runs a frame, so that the next indicator is built without the old
    // one around.
    scene().Destroy(canvas.gameObject());
    Step();
  }
}

TEST_F(WorldSideNavigationTest, StageIndicatorHidesInTheBossRaid) {
  gm().contentsType = ContentsType::SingleRaid;
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  UiStageNameIndicater& indicator = UiStageNameIndicater::Build(canvas.transform(), nullptr);
  Step();
  EXPECT_FALSE(indicator.gameObject().activeSelf());
}

TEST_F(WorldSideNavigationTest, QuickMoveBoardListsEveryStageOnceByThemeAndMarksTheCurrentOne) {
  OnMap(8, InitPlayerPortalPosit::Left);
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  UiQuickMoveBoard& board = UiQuickMoveBoard::Build(canvas.transform());
  Step();
  const auto& rows = TableManager::Instance().StageMapTable().dataArray;
  std::vector<int> seen;
  std::vector<int> themesSeen;
  for (UiQuickMoveThemaSet* set : board.themaSets) {
    ASSERT_FALSE(set->cells.empty());
    // The set's theme is read from its first cell; the loop below then holds the other cells to
    // it.
    const int theme = rows[static_cast<size_t>(set->cells.front()->mapIdx)].mapthema;
    // A theme has one set, named and pictured after it.
    EXPECT_EQ(std::count(themesSeen.begin(), themesSeen.end(), theme), 0) << theme;
    themesSeen.push_back(theme);
    EXPECT_EQ(set->stageDescription->text, CommonString::ThemaName[static_cast<size_t>(theme)]);
    EXPECT_EQ(set->bg->sprite, set->themas[static_cast<size_t>(theme)]);
    int previous = -1;
    for (UiQuickMoveThemaCell* cell : set->cells) {
      EXPECT_EQ(rows[static_cast<size_t>(cell->mapIdx)].mapthema, theme) << cell->mapIdx;
      EXPECT_GT(cell->mapIdx, previous);  // sheet order inside a theme
      previous = cell->mapIdx;
      EXPECT_EQ(cell->stageName->text, UiStageNameIndicater::StageLabel(cell->mapIdx));
      // The current stage is marked only by its green button sprite, so comparing sprites tells
      // whether a cell is marked. Map 8 must be green and the others must not.
      const bool current = cell->GetComponent<engine::Image>()->sprite ==
                           engine::UiStyle::ButtonSprite(engine::UiStyle::ButtonColor::Green);
      EXPECT_EQ(current, cell->mapIdx == 8) << cell->mapIdx;
      seen.push_back(cell->mapIdx);
    }
  }
  // Sets are grouped by theme, so the collected indexes need not be in sheet order. Once sorted,
  // an equal count and seen[i] == i together prove that no stage is missing or listed twice.
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), rows.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i));
  EXPECT_GT(board.themaSets.size(), 1u);

  // Its button opens it.
  EXPECT_FALSE(board.panel->activeSelf());
  board.openButton->Press();
  EXPECT_TRUE(board.panel->activeSelf());
}

TEST_F(WorldSideNavigationTest, QuickMoveCellGoesToAnyStageAtOnceAndSwitchesAutoHuntOff) {
  OnMap(2, InitPlayerPortalPosit::Right);
  engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
  UiQuickMoveBoard& board = UiQuickMoveBoard::Build(canvas.transform());
  Step();
  // Auto-hunt is subscribed before it is switched on, so that it can react when the stage changes.
  AutoManager::Instance().Subscribe();
  AutoManager::Instance().SetAuto(true);
  // The last stage is open to a new account too.
  UiQuickMoveThemaCell* last = board.themaSets.back()->cells.back();
  ASSERT_EQ(last->mapIdx, LastMap());
  last->GetComponent<engine::Button>()->Press();
  // No frame is stepped after the press: the current map, the stage data and the saved map must
  // all have changed within the press itself.
  EXPECT_EQ(gm().currentMapIdx.Value(), LastMap());
  EXPECT_EQ(gm().CurrentStageData.id, LastMap());
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::LastMap), static_cast<float>(LastMap()));
  EXPECT_FALSE(AutoManager::Instance().IsAutoMode());
  // OnMap set Right, and a quick move leaves it alone, unlike a portal, which has a side to arrive
  // from.
  EXPECT_EQ(gm().initPlayerPortalPosit, InitPlayerPortalPosit::Right);  // arrives where it was left
}

TEST_F(WorldSideNavigationTest, QuickMoveIsOnlyOfferedInTheNormalField) {
  for (ContentsType mode : {ContentsType::SingleRaid, ContentsType::InfiniteTower, ContentsType::BonusDefense}) {
    gm().contentsType = mode;
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    UiQuickMoveBoard& board = UiQuickMoveBoard::Build(canvas.transform());
    Step();
    EXPECT_FALSE(board.gameObject().activeSelf()) << static_cast<int>(mode);
    // Outside the normal field the board is not just hidden: its stage list is never filled, so
    // code that uses themaSets must allow for an empty one.
    EXPECT_TRUE(board.themaSets.empty());
    scene().Destroy(canvas.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace mageborn::testing
