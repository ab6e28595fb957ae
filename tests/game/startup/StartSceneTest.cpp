/*
 * Steps whole launches of the game frame by frame and checks what the start scene shows, from
 * sign-up and naming to entering the field, plus a refused name and an outdated client. It also
 * defines the fixture's static helpers, which read the singletons and so describe the launch now
 * alive, not a particular GameLaunch. Tests that launch twice close the first in an inner scope,
 * because its destructor uninstalls the DatabaseManager that the next launch relies on. The client
 * comes from Embedded() and outlives those scopes, so accounts and rows carry over between
 * launches.
 */
#include <string>
#include <vector>

#include "backend/service/GameService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/CommonString.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/modes/GameManager.h"
#include "game/startup/GoogleManager.h"
#include "game/startup/PlayerData.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/UiNickNameInputBoard.h"
#include "tests/game/startup/StartupFixture.h"

namespace mageborn::test {

// Tests poll this from the first frame, before the scene has built the button, so a missing
// instance counts as not enabled.
bool StartupTest::StartEnabled() {
  return PreSceneStartButton::IsInstance() && PreSceneStartButton::Instance().interactive();
}

bool StartupTest::NickNameBoardShown() {
  return UiNickNameInputBoard::IsInstance() && UiNickNameInputBoard::Instance().gameObject().activeInHierarchy();
}

std::vector<std::string> StartupTest::PopupTexts() {
  std::vector<std::string> out;
  if (!PopupManager::IsInstance()) return out;
  for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) {
    // Popups of another kind are skipped, so the list can be shorter than OpenPopups().
    if (auto* c = p->GetComponent<UiConfirmPopup>()) out.push_back(c->description->text);
  }
  return out;
}

// Needs a board that is already shown and whose terms are still off; the first check fails on a
// board where they were accepted before.
void StartupTest::NameThePlayer(const std::string& name) {
  UiNickNameInputBoard& board = UiNickNameInputBoard::Instance();
  EXPECT_FALSE(board.confirmButton->interactable) << "without the terms the button stays off";
  board.termsToggle->SetIsOn(true);
  board.inputField->SetText(name);
  // A failed ASSERT returns from this helper only, so the calling test carries on and usually
  // fails at its next wait.
  ASSERT_TRUE(board.confirmButton->interactable);
  board.confirmButton->Press();
}

namespace {

std::vector<std::string> TableIds() {
  std::vector<std::string> ids;
  // An empty id marks a table whose row has not been loaded; the fixed order lets lists from two
  // launches be compared directly.
  for (PlayerTable* t : DatabaseManager::Instance().TablesInLoadOrder()) ids.push_back(t->Indate);
  return ids;
}

TEST_F(StartupTest, FirstRunSignsUpInsertsEveryTableAsksForANameThenEnablesStart) {
  backend::BackendClient& client = Embedded();
  // Declared outside the inner scope so the ids survive the first launch for comparison with the
  // second.
  std::vector<std::string> firstIds;
  {
    GameLaunch game(dir_, client);
    ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
    EXPECT_FALSE(StartEnabled());
    EXPECT_FALSE(PlayerData::Instance().userInfoLoaded()) << "a new account never loads its record before naming";
    firstIds = TableIds();
    ASSERT_EQ(firstIds.size(), 20u);
    for (const auto& id : firstIds) EXPECT_FALSE(id.empty());

    NameThePlayer("견습마법사1");
    // Waits for the record as well as the button, since the name checked next is read from
    // PlayerData.
    ASSERT_TRUE(game.StepUntil([] { return StartEnabled() && PlayerData::Instance().userInfoLoaded(); }));
    EXPECT_EQ(PlayerData::Instance().NickName, "견습마법사1");
    EXPECT_EQ(DatabaseManager::Instance().dailyMissionTable.Value("Attendance"), 1);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{UiNickNameInputBoard::kCreated});

    // The start button goes through the loading scene to the field.
    PreSceneStartButton::Instance().startButton->Press();
    ASSERT_TRUE(
        game.StepUntil([&] { return game.engine().scenes().activeScene()->buildIndex() == GameScenes::kFieldScene; }));
    EXPECT_EQ(GameManager::Instance().contentsType, ContentsType::NormalField);
  }
  // A second launch on the same device: the same rows are read, nothing is inserted.
  GameLaunch again(dir_, client);
  ASSERT_TRUE(again.StepUntil([] { return StartEnabled(); }));
  EXPECT_FALSE(NickNameBoardShown());
  EXPECT_EQ(TableIds(), firstIds);
  EXPECT_EQ(PlayerData::Instance().NickName, "견습마법사1");
}

TEST_F(StartupTest, TheTablesLoadedHookRunsOnceWithEveryTableInBeforeTheNameIsAsked) {
  GameLaunch game(dir_, Embedded());
  int calls = 0;
  // Both start at the opposite of the expected value, so a hook that never runs fails the checks
  // below.
  bool allIn = false, asked = true;
  // Must be set before the first step, which is when the scene is built and reads the services.
  game.services().tablesLoaded = [&] {
    ++calls;
    allIn = DatabaseManager::Instance().AllTablesLoaded();
    asked = NickNameBoardShown();
  };
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(allIn);
  EXPECT_FALSE(asked);
}

TEST_F(StartupTest, NicknameAnswersOfTheServiceKeepTheBoardOpen) {
  backend::BackendClient& client = Embedded();
  {
    GameLaunch first(dir_, client);
    ASSERT_TRUE(first.StepUntil([] { return NickNameBoardShown(); }));
    NameThePlayer("taken");
    ASSERT_TRUE(first.StepUntil([] { return StartEnabled(); }));
  }
  // Another device, another player, the same name.
  std::filesystem::create_directories(dir_ / "other");
  // The new folder holds its own identity file, so this launch signs in as a different player,
  // while the shared client still reaches the database in dir_ where the name is in use.
  GameLaunch other(dir_ / "other", client);
  ASSERT_TRUE(other.StepUntil([] { return NickNameBoardShown(); }));
  NameThePlayer("taken");
  // Waits for nowConnection to clear too, because the popup alone does not show that the request
  // is over and the button state is checked below.
  ASSERT_TRUE(
      other.StepUntil([] { return !PopupTexts().empty() && !UiNickNameInputBoard::Instance().nowConnection.Value(); }));
  EXPECT_EQ(PopupTexts().back(), std::string(CommonString::NickNameError_409));
  // A refused name counts no attendance; only the name that is made does.
  EXPECT_EQ(DatabaseManager::Instance().dailyMissionTable.Value("Attendance"), 0);
  EXPECT_TRUE(NickNameBoardShown());
  // The player can try another name without reopening the board.
  EXPECT_TRUE(UiNickNameInputBoard::Instance().confirmButton->interactable);
  EXPECT_FALSE(StartEnabled());
}

TEST_F(StartupTest, OlderClientSeesTheUpdatePopupThatNeverClosesAndGoesNoFurther) {
  backend::BackendClient& client = Embedded();
  // Goes straight to the service with the token Embedded() configured, so version 5 is published
  // before any launch asks for it.
  const auto published =
      backend_->service()->Handle({"PUT", "/v1/admin/version", "", R"({"version":"5"})", kAdminToken, "local"});
  ASSERT_EQ(published.status, 200) << published.body;
  for (const char* version : {"5", "6"}) {  // equal and newer clients pass
    GameLaunch game(dir_, client, version);
    EXPECT_TRUE(game.StepUntil([] { return NickNameBoardShown() || StartEnabled(); })) << version;
  }
  GameLaunch old(dir_, client, "4");
  // There is no event to wait for when a launch stays put, so a fixed number of frames is stepped
  // instead.
  old.Steps(60);
  ASSERT_EQ(PopupTexts(), std::vector<std::string>{GoogleManager::kVersionUp});
  UiConfirmPopup* popup = PopupManager::Instance().OpenPopups().back()->GetComponent<UiConfirmPopup>();
  // Repeated presses must neither close the popup nor stack another, hence exactly one open popup
  // afterwards.
  for (int i = 0; i < 3; ++i) popup->OnClickConfirmButton();
  old.Steps(5);
  EXPECT_EQ(PopupManager::Instance().OpenPopups().size(), 1u);
  EXPECT_FALSE(StartEnabled());
  // Checking the first table in load order is enough to show that loading never began.
  EXPECT_TRUE(TableIds().front().empty()) << "no table was loaded";
}

}  // namespace
}  // namespace mageborn::test
