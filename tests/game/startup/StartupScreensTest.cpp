/*
 * Walks the start-up screens with the software renderer and saves a picture at each stop: naming,
 * the start screen, several popups, an alarm message and the loading scene. The pictures are not
 * compared with anything; the test fails only when a wait runs out or the popup count is wrong.
 * Popups are opened directly through PopupManager and closed again, so each picture shows just the
 * intended ones.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/startup/GameEscapeManager.h"
#include "game/startup/GameScenes.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/StartupFault.h"
#include "tests/game/startup/StartupFixture.h"

namespace mageborn::test {
namespace {

// The start-up road as a player sees it, on the software renderer: each step leaves a picture
// (startup-*.png in the build folder) to look at, and the checks here are what a look found.
TEST_F(StartupTest, ScreensOfTheStartUpRoadRender) {
  backend::BackendClient& client = Embedded();
  {
    // This launch only creates a named account, so the next one reaches the start button without
    // the board.
    GameLaunch first(dir_, client, "1", nullptr, true);
    ASSERT_TRUE(first.StepUntil([] { return NickNameBoardShown(); }));
    first.Steps(40);  // past the board's opening animation
    first.Shot("nickname-board");
    NameThePlayer("견습마법사");
    ASSERT_TRUE(first.StepUntil([] { return StartEnabled(); }));
  }
  GameLaunch game(dir_, client, "1", nullptr, true);
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled(); }));
  game.Steps(60);
  game.Shot("start");

  PopupManager& popups = PopupManager::Instance();
  popups.ShowConfirmPopup("알림", "클라이언트 버전 정보 로드에 실패했습니다.\n버전 정보를 다시 요청합니다.", {}, true);
  // Gives the popup's opening time to finish, since Shot captures the very next frame.
  game.Steps(30);
  game.Shot("confirm");
  popups.ShowYesNoPopup("알림", "구글 로그인 실패 재시도 합니다", {}, {});
  game.Steps(30);
  game.Shot("yes-no-on-confirm");
  // The second popup must lie over the first, not replace it.
  EXPECT_EQ(popups.OpenPopups().size(), 2u);
  // Closed from the top down: back() is the popup opened last, and each GetComponent call asks for
  // that popup's own type.
  popups.OpenPopups().back()->GetComponent<UiYesNoPopup>()->OnClickNoButton();
  popups.OpenPopups().back()->GetComponent<UiConfirmPopup>()->OnClickConfirmButton();
  // The save's own troubles.
  for (const auto& [name, text] :
       {std::pair{"save-failed", std::string(SaveManager::kSaveFailed)},
        std::pair{"another-copy", std::string(StartupFault::kAnotherCopyRunning)},
        std::pair{"cannot-open", StartupFault::CannotOpenText("/home/player/.local/share/mageborn/mageborn.db",
                                                              "unable to open database file")}}) {
    popups.ShowConfirmPopup("알림", text, {}, true);
    game.Steps(30);
    game.Shot(name);
    // Closes this popup before the next text is shown, so they do not pile up.
    popups.OpenPopups().back()->GetComponent<UiConfirmPopup>()->OnClickConfirmButton();
  }
  popups.ShowYesNoPopup("알림", GameEscapeManager::kQuitUnsaved, {}, {});
  game.Steps(30);
  game.Shot("quit-unsaved");
  popups.OpenPopups().back()->GetComponent<UiYesNoPopup>()->OnClickNoButton();
  popups.ShowAlarmMessage("부적절한 문자가 포함되어 있습니다.");
  game.Steps(20);
  game.Shot("alarm");

  PreSceneStartButton::Instance().startButton->Press();
  // Stops at the loading scene, which gives way to the field later on.
  ASSERT_TRUE(
      game.StepUntil([&] { return game.engine().scenes().activeScene()->buildIndex() == GameScenes::kLoadingScene; }));
  game.Steps(30);
  game.Shot("loading");
}

}  // namespace
}  // namespace mageborn::test
