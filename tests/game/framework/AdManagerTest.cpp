/*
 * Plays rewarded ads through a running engine: Watch asks AdManager for an ad, CountdownAds puts
 * its overlay in the persistent scene, and the outcome comes back to AdManager, which pays the
 * reward or shows a failure popup. Time passes only when frames are stepped, so every duration is
 * game time. The tests judge the result by the reward counter, the texts of the open popups and
 * whether the overlay still exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/AdManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiConfirmPopup.h"
#include "platform/CountdownAds.h"

namespace mageborn {
namespace {

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() : engine_(Options()), ads_(engine_) {
    PopupManager::Build(*engine_.scenes().activeScene());
    // The callback reads removeAd_ when it is called, so a test can change the flag after the
    // manager has been made.
    manager_ = &engine_.scenes().persistentScene().CreateGameObject("AdManager").AddComponent<AdManager>(&ads_, [this] {
      return removeAd_;
    });
    engine_.StepFrames(1);
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-ad-test-prefs.json";
    return o;
  }
  void Watch() {
    manager_->ShowRewardedReward([this] { ++rewards_; });
  }
  // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame, so 5.1
  // gives 306 even if the product lands just below it.
  void Seconds(double s) { engine_.StepFrames(static_cast<int>(s * 60 + 0.5)); }
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    // Reads the text through UiConfirmPopup, so it suits only tests whose open popups are of that
    // kind.
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups())
      out.push_back(p->GetComponent<UiConfirmPopup>()->description->text);
    return out;
  }
  engine::GameObject* Overlay() { return engine_.scenes().persistentScene().Find("CountdownAd"); }
  void TapSkip() {
    engine::GameObject* skip = engine_.scenes().persistentScene().Find("AdSkipButton");
    ASSERT_NE(skip, nullptr);
    auto* canvas = Overlay()->GetComponent<engine::Canvas>();
    // The layout has to be current before the button's rectangle is read, or the tap could land
    // beside it.
    canvas->RebuildLayout();
    const engine::Rect r = skip->GetComponent<engine::RectTransform>()->drawnRect();
    // The middle of the button is in canvas units, while the input takes screen points.
    const engine::Vec2 p = canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
    // Press and release go into separate frames with the same pointer id, as a real tap would.
    engine_.input().BeginFrame();
    engine_.input().OnPointerDown(1, p);
    engine_.Frame(1.0 / 60.0);
    engine_.input().BeginFrame();
    engine_.input().OnPointerUp(1, p);
    engine_.Frame(1.0 / 60.0);
    engine_.StepFrames(1);
  }

  engine::Engine engine_;
  // Declared after engine_ because it is built from it, and so also destroyed before it.
  platform::CountdownAds ads_;
  AdManager* manager_ = nullptr;
  bool removeAd_ = false;
  int rewards_ = 0;
};

TEST_F(AdManagerTest, AWatchedAdPaysOnlyAfterItsLengthInGameTime) {
  Watch();
  Seconds(1);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(engine_.scenes().persistentScene().Find("AdCountdown")->GetComponent<engine::Text>()->text, "보상까지 4초");
  // This makes 4.5 seconds in all, still short of the five-second ad; the next step reaches 5.5
  // and pays.
  Seconds(3.5);
  EXPECT_EQ(rewards_, 0);
  EXPECT_TRUE(Popups().empty());
  Seconds(1);
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(Popups(), std::vector<std::string>{AdManager::RewardText});
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdManagerTest, SkippingPaysNothingAndSaysNothing) {
  Watch();
  Seconds(1);
  TapSkip();
  // Long enough to outlast the whole ad, so a countdown still running after the skip would show up
  // as a reward.
  Seconds(6);
  EXPECT_EQ(rewards_, 0);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(ads_.IsShowing());
}

TEST_F(AdManagerTest, NoFillShowsTheFailureAndTheNextAdCanStillPay) {
  ads_.noFill = true;
  Watch();
  Seconds(0.1);
  EXPECT_EQ(rewards_, 0);
  EXPECT_EQ(Popups(), std::vector<std::string>{AdManager::FailText});
  EXPECT_FALSE(ads_.IsShowing());

  ads_.noFill = false;
  Watch();
  Seconds(5.1);
  EXPECT_EQ(rewards_, 1);
}

TEST_F(AdManagerTest, RemoveAdsPaysAtOnceWithoutAnAdOrAPopup) {
  removeAd_ = true;
  Watch();
  // Checked before any frame is stepped: the reward is paid inside the call itself.
  EXPECT_EQ(rewards_, 1);
  EXPECT_FALSE(ads_.IsShowing());
  Seconds(0.1);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(AdManagerTest, ARequestWhileAnAdPlaysNeitherStartsAnotherNorTakesItsReward) {
  Watch();
  Seconds(0.5);
  // Adding 10 tells the callbacks apart: 1 means only the first was paid, 10 only the second and
  // 11 both.
  manager_->ShowRewardedReward([this] { rewards_ += 10; });
  Seconds(5);
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(Popups(), std::vector<std::string>{AdManager::RewardText});
}

TEST_F(AdManagerTest, ALateOrRepeatedFinishedPaysOnce) {
  Watch();
  Seconds(5.1);
  ASSERT_EQ(rewards_, 1);
  // The ad service answering again (a late or doubled callback) finds no reward left.
  manager_->HandleShowResult(platform::AdShowResult::Finished);
  manager_->HandleShowResult(platform::AdShowResult::Finished);
  EXPECT_EQ(rewards_, 1);

  // A skipped ad lets go of its reward too, so a stray "finished" after it pays nothing.
  Watch();
  Seconds(1);
  TapSkip();
  manager_->HandleShowResult(platform::AdShowResult::Finished);
  EXPECT_EQ(rewards_, 1);
}

}  // namespace
}  // namespace mageborn
