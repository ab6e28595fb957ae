#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/InProcessTransport.h"
#include "backend/service/GameService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/data/player/SaveManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/startup/GameEscapeManager.h"
#include "game/startup/GoogleManager.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/PushManager.h"
#include "tests/game/startup/StartupFixture.h"

namespace mageborn::test {
namespace {

// The real in-process transport, except that the first read of one table fails as if the
// connection had dropped.
class FailFirstRead : public backend::Transport {
 public:
  FailFirstRead(backend::ApiHandler& service, std::string table, std::atomic<int>& reads)
      : inner_(service), path_("/v1/tables/" + table + "/mine"), reads_(reads) {}
  backend::ApiResponse Send(const backend::ApiRequest& request) override {
    if (request.method == "GET" && request.path == path_ && reads_++ == 0) {
      return backend::TransportErrorResponse("connection reset");
    }
    return inner_.Send(request);
  }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  backend::InProcessTransport inner_;
  std::string path_;
  std::atomic<int>& reads_;
};

// A push client that becomes available only when the test says so.
class LatePushDevice : public platform::DeviceServices {
 public:
  void CheckPushAvailability(std::function<void(bool, const std::string&)> done) override { pending = std::move(done); }
  void RequestReview(std::function<void(const std::string&)> done) override { done(""); }
  bool OpenUrl(const std::string&) override { return true; }
  void RestartApplication() override {}
  std::function<void(bool, const std::string&)> pending;
};

// Long waits of the game's clock in big steps; each step still runs every routine once.
// Game time up to `until` (seconds of engine time), then the answers of what those steps asked
// for. The answers come on the client's own thread, so waiting for them takes frames; those are
// made a millisecond long so a loaded machine does not move the game's clock on by much.
void AdvanceTo(GameLaunch& game, double until, double step = 1.0) {
  while (game.engine().time().time() + 1e-9 < until) {
    game.engine().StepFrames(1, std::min(step, until - game.engine().time().time()));
  }
  for (int i = 0; i < 20000 && DatabaseManager::Instance().client().Queue().UnprocessedCount() != 0; ++i) {
    game.engine().StepFrames(1, 1e-3);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

TEST_F(StartupTest, AFailedTableReadOffersItsReloadAndThatTableLoads) {
  Embedded();
  std::atomic<int> goodsReads{0};
  backend::GameService* svc = backend_->service();
  backend::BackendClient client(
      [svc, &goodsReads] { return std::make_unique<FailFirstRead>(*svc, "Goods", goodsReads); });
  GameLaunch game(dir_, client);
  ASSERT_TRUE(game.StepUntil([] { return !PopupTexts().empty(); }));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{std::string(CommonString::DataLoadFailedRetry)});
  EXPECT_TRUE(DatabaseManager::Instance().goodsTable.Indate.empty());
  // The other 18 are in, but the sign-in routine waits for the failed one: play started now
  // would count on cleared values that the reload, landing late, puts back.
  ASSERT_TRUE(game.StepUntil([] { return !DatabaseManager::Instance().statusTable.Indate.empty(); }));
  game.Steps(120);
  EXPECT_FALSE(NickNameBoardShown());

  PopupManager::Instance().OpenPopups().front()->GetComponent<UiConfirmPopup>()->OnClickConfirmButton();
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  EXPECT_FALSE(DatabaseManager::Instance().goodsTable.Indate.empty());
  EXPECT_EQ(goodsReads.load(), 2);
  EXPECT_EQ(DatabaseManager::Instance().goodsTable.GetCurrentGoods("Gold"), 1000.f);
  EXPECT_TRUE(PopupTexts().empty());
}

// Where there is no store (the desktop), the review button says so in a notice that stays
// clear of the quit popup's panel instead of covering its title.
TEST_F(StartupTest, AReviewWithNoStoreSaysSoAboveTheQuitPanel) {
  GameLaunch game(dir_, Embedded());
  game.Steps(2);
  GameEscapeManager& quit = GameEscapeManager::Instance();
  quit.WhenEscapeInputReceived();
  game.Steps(2);
  ASSERT_TRUE(quit.popupObject->activeSelf());
  engine::Transform* panelObject = quit.popupObject->transform().Find("Panel");
  ASSERT_NE(panelObject, nullptr);
  engine::Transform* review = panelObject->Find("ReviewButton");
  ASSERT_NE(review, nullptr);
  review->gameObject().GetComponent<engine::Button>()->Press();
  game.Steps(30);  // past the notice's pop
  engine::GameObject* notice = game.engine().scenes().persistentScene().Find("AlarmMessage");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text, GameEscapeManager::kNoReviewHere);
  const engine::Rect shown = engine::RectTransform::Of(*notice)->drawnRect();
  const engine::Rect panel = engine::RectTransform::Of(panelObject->gameObject())->drawnRect();
  EXPECT_GE(shown.y, panel.yMax()) << "the notice covers the quit panel";
  EXPECT_LE(shown.yMax(), 720.f) << "the notice leaves the screen";
}

TEST_F(StartupTest, TheBackKeyShowsThenHidesTheQuitPopup) {
  GameLaunch game(dir_, Embedded());
  game.Steps(2);
  engine::GameObject& popup = *GameEscapeManager::Instance().popupObject;
  auto pressBack = [&] {
    engine::Input& in = game.engine().input();
    in.BeginFrame();
    in.OnKey(engine::Key::Escape, true);
    game.engine().Frame(1.0 / 60.0);
    in.BeginFrame();
    in.OnKey(engine::Key::Escape, false);
    game.engine().Frame(1.0 / 60.0);
  };
  EXPECT_FALSE(popup.activeSelf());
  pressBack();
  EXPECT_TRUE(popup.activeSelf());
  game.Steps(10);
  EXPECT_TRUE(popup.activeSelf()) << "held open without a key";
  pressBack();
  EXPECT_FALSE(popup.activeSelf());
}

// The field's first frame is long (every Start, the first draw of its pictures): the loading
// screen stays up through it, that frame draws black, and the fade only starts afterwards, so
// the long frame's delta does not eat into it.
TEST_F(StartupTest, TheFieldFadesInOnlyOnceItHasDrawn) {
  GameLaunch game(dir_, Embedded());
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  NameThePlayer("페이드");
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled(); }));
  PopupManager& popups = PopupManager::Instance();
  engine::GameObject& mask = popups.fadeMask->gameObject();
  auto* group = mask.GetComponent<engine::CanvasGroup>();
  auto scene = [&] { return game.engine().scenes().activeScene()->buildIndex(); };
  PreSceneStartButton::Instance().startButton->Press();
  ASSERT_TRUE(game.StepUntil([&] {
    if (scene() == GameScenes::kLoadingScene) {
      EXPECT_FALSE(mask.activeSelf()) << "the loading screen was covered";
    }
    return scene() == GameScenes::kFieldScene;
  }));
  game.engine().StepFrames(1);  // the field's first frame
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  game.engine().StepFrames(1, 0.34);  // the next frame carries the first one's length
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  game.engine().StepFrames(18, 1.0 / 60.0);  // half the fade's 0.6 s: still under way
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_GT(group->alpha, 0.05f);
  EXPECT_LT(group->alpha, 0.95f);
  game.engine().StepFrames(20, 1.0 / 60.0);
  EXPECT_FALSE(mask.activeSelf());
}

TEST_F(StartupTest, PushTokenIsRegisteredOnceOnTheFirstFrameAfterThePushClientIsReady) {
  LatePushDevice device;
  GameLaunch game(dir_, Embedded(), "1", &device);
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  NameThePlayer("푸시확인");
  ASSERT_TRUE(game.StepUntil([&] { return static_cast<bool>(device.pending); }));
  game.Steps(30);
  PushManager& push = PushManager::Instance();
  EXPECT_EQ(push.registrations(), 0) << "nothing before the push client is ready";

  device.pending(true, "device-token-1");
  EXPECT_TRUE(push.canInit);
  EXPECT_EQ(push.registrations(), 0);
  game.engine().StepFrames(1);
  EXPECT_EQ(push.registrations(), 1);
  EXPECT_FALSE(push.canInit);
  game.Steps(120);
  push.Initialize();  // a second start-up call in the same run asks nothing again
  game.Steps(10);
  EXPECT_EQ(push.registrations(), 1);
}

TEST_F(StartupTest, ARunningGameRechecksTheVersionEvery300SecondsAndRenewsItsTokenEvery12Hours) {
  backend::BackendClient& client = Embedded();
  {
    GameLaunch first(dir_, client);  // an account with a name, so the next launch goes straight through
    ASSERT_TRUE(first.StepUntil([] { return NickNameBoardShown(); }));
    NameThePlayer("오래켜둠");
    ASSERT_TRUE(first.StepUntil([] { return StartEnabled(); }));
  }
  GameLaunch game(dir_, client);
  // The periodic checks count from the frame the saving routines start.
  ASSERT_TRUE(game.StepUntil([] { return SaveManager::IsInstance() && SaveManager::Instance().autoSaveStarted(); }));
  const double started = game.engine().time().time();
  ASSERT_TRUE(game.StepUntil([] { return StartEnabled(); }));
  const std::string token = client.AccessToken();

  // Operators publish a newer client while the game runs.
  const auto published =
      backend_->service()->Handle({"PUT", "/v1/admin/version", "", R"({"version":"2"})", kAdminToken, "local"});
  ASSERT_EQ(published.status, 200) << published.body;
  AdvanceTo(game, started + 298);
  EXPECT_TRUE(PopupTexts().empty()) << "checked before 300 seconds";
  AdvanceTo(game, started + 301);
  ASSERT_EQ(PopupTexts(), std::vector<std::string>{GoogleManager::kVersionUp});
  auto* popup = PopupManager::Instance().OpenPopups().back()->GetComponent<UiConfirmPopup>();
  EXPECT_EQ(popup->title->text, "알림");
  popup->OnClickConfirmButton();
  EXPECT_EQ(PopupManager::Instance().OpenPopups().size(), 1u) << "the update popup stays";

  // The login token: unchanged until 12 hours have passed, then renewed once.
  AdvanceTo(game, started + 43200 - 10, 10);
  EXPECT_EQ(client.AccessToken(), token);
  AdvanceTo(game, started + 43200 + 10, 10);
  // The renewal answers on the client's own thread; give a loaded machine time to deliver it.
  EXPECT_TRUE(game.StepUntil([&] { return client.AccessToken() != token; }, 10000));
  EXPECT_TRUE(client.IsLoggedIn());
}

TEST_F(StartupTest, TheSendQueuePausesInTheBackgroundResumesAndStopsAtQuit) {
  backend::BackendClient& client = Embedded();
  GameLaunch game(dir_, client);
  ASSERT_TRUE(game.StepUntil([] { return NickNameBoardShown(); }));
  ASSERT_TRUE(client.Queue().IsRunning());

  game.engine().NotifyPause(true);
  int answers = 0;
  client.QueueGetUtcTime([&](const backend::BackendResult& r) { answers += r.IsSuccess() ? 1 : 100; });
  game.Steps(60);
  EXPECT_EQ(answers, 0) << "nothing is sent while the app is in the background";
  EXPECT_EQ(client.Queue().UnprocessedCount(), 1u);

  game.engine().NotifyPause(false);
  ASSERT_TRUE(game.StepUntil([&] { return answers > 0; }));
  EXPECT_EQ(answers, 1);

  game.engine().applicationQuitting.Emit();
  EXPECT_FALSE(client.Queue().IsRunning());
}

}  // namespace
}  // namespace mageborn::test
