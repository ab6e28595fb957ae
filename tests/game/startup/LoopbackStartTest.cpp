/*
 * Takes a new player from launch to an enabled start button with the game's client talking to a
 * separate server process. The server must be up before the remote backend is made from its port,
 * and the game is then stepped until each reply has taken effect.
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/startup/PlayerData.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/UiNickNameInputBoard.h"
#include "tests/backend/http/ServerProcess.h"
#include "tests/game/startup/StartupFixture.h"

namespace mageborn::test {
namespace {

// The same first run as on the embedded back-end, against a real mageborn-server on loopback.
TEST_F(StartupTest, FirstRunAgainstTheServerOnLoopback) {
  backend::test::ServerProcess server({"--db", "sqlite://" + (dir_ / "server.db").string()});
  ASSERT_TRUE(server.Running());
  backend_ = GameBackend::Remote("http://127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(backend_);
  GameLaunch game(dir_, backend_->client());
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  // Checked before the player has a name: by the time the board shows, each table already has its
  // row id.
  for (PlayerTable* t : DatabaseManager::Instance().TablesInLoadOrder())
    EXPECT_FALSE(t->Indate.empty()) << t->tableName();
  UiNickNameInputBoard& board = UiNickNameInputBoard::Instance();
  board.termsToggle->SetIsOn(true);
  board.inputField->SetText("원격마법사");
  board.confirmButton->Press();
  // Both conditions are awaited, because the nickname is read from the loaded user info.
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled() && PlayerData::Instance().userInfoLoaded(); }));
  EXPECT_EQ(PlayerData::Instance().NickName, "원격마법사");
}

}  // namespace
}  // namespace mageborn::test
