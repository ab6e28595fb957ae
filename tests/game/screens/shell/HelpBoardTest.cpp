#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/shell/UiDescriptionBoard.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/screens/Touch.h"

namespace mageborn::testing {
namespace {

class HelpBoardTest : public ScreensFixture {
 protected:
  HelpBoardTest() : board(UiDescriptionBoard::Build(ui(), "도움말 첫 줄\n둘째 줄")) {
    engine::UiStyle::RectOf(board.gameObject()).Place({1, 1}, {-20, -20}, {88, 88});
    Step();
  }
  bool Shown() { return board.rootObject->activeSelf(); }
  UiDescriptionBoard& board;
};

// Hidden with its text at start; shown by its button; gone after 3 seconds or at the next press,
// whichever comes first, and the press that opened it does not close it.
TEST_F(HelpBoardTest, ShowsOnRequestAndHidesAfterThreeSecondsOrTheNextPress) {
  EXPECT_FALSE(Shown());
  EXPECT_EQ(board.description_TMP->text, "도움말 첫 줄\n둘째 줄");
  Tap(board.gameObject());
  EXPECT_TRUE(Shown());
  Wait(2.9);
  EXPECT_TRUE(Shown());
  Wait(0.2);
  EXPECT_FALSE(Shown());

  Tap(board.gameObject());
  Step(5);
  EXPECT_TRUE(Shown());
  const engine::Vec2 elsewhere{100, 600};
  PointerDown(engine(), elsewhere);
  Step();
  PointerUp(engine(), elsewhere);
  EXPECT_FALSE(Shown());

  board.SetDescription("바뀐 글");
  EXPECT_EQ(board.description_TMP->text, "바뀐 글");
}

}  // namespace
}  // namespace mageborn::testing
