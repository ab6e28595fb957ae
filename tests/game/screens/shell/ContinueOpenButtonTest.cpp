/*
 * Holds a button down with simulated pointers and counts how often it fires. One press fires at
 * once, then repeats after a delay until something ends the hold: the release, a second finger,
 * hiding the button or a pause. The counter is compared before and after a further wait, which
 * shows that a stopped hold stays stopped.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/reactive/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiStyle.h"
#include "game/screens/shell/ContinueOpenButton.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class ContinueOpenButtonTest : public testing::ScreensFixture {
 protected:
  ContinueOpenButtonTest() {
    engine::Button& button = engine::UiStyle::TextButton(ui(), "Hold", "구매", {120, 88});
    hold_ = &button.gameObject().AddComponent<ContinueOpenButton>();
    fires_ = hold_->OnEvent.Subscribe([this] { ++fired_; });
    Step();
  }
  engine::GameObject& object() { return hold_->gameObject(); }

  ContinueOpenButton* hold_ = nullptr;
  engine::Subscription fires_;
  int fired_ = 0;
};

TEST_F(ContinueOpenButtonTest, TapFiresOnceAndHoldingRepeatsAfterHalfASecond) {
  Tap(object());
  EXPECT_EQ(fired_, 1);
  fired_ = 0;
  // 0, 0.5, 0.58, ... 0.98: seven within the first second, frame timing aside.
  Press(object());
  Wait(1.0);
  Release();
  EXPECT_GE(fired_, 7);
  EXPECT_LE(fired_, 8);
  const int atRelease = fired_;
  Wait(1.0);
  EXPECT_EQ(fired_, atRelease);
}

TEST_F(ContinueOpenButtonTest, CannotExecuteFiresNothingUntilAllowedAgain) {
  hold_->canExecute = false;
  Press(object());
  Wait(1.0);
  EXPECT_EQ(fired_, 0);
  // The finger has stayed down throughout, so firing picks up without a new press.
  hold_->canExecute = true;
  Wait(0.2);
  EXPECT_GT(fired_, 0);
  Release();
}

TEST_F(ContinueOpenButtonTest, SecondFingerHidingOrPausingStopsTheRepeat) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"second finger",
       [this] {
         engine().input().BeginFrame();
         engine().input().OnPointerDown(2, {10, 10});
         Step();
       }},
      {"hidden", [this] { object().SetActive(false); }},
      {"paused", [this] { engine().NotifyPause(true); }},
  };
  for (const Case& c : cases) {
    object().SetActive(true);
    Step();
    Press(object());
    // Past the half-second delay, so the repeat is already running when it is interrupted.
    Wait(0.6);
    c.interrupt();
    Step();
    // fired_ carries over between cases, so each one compares with its own snapshot.
    const int stopped = fired_;
    Wait(1.0);
    EXPECT_EQ(fired_, stopped) << c.name;
    EXPECT_FALSE(hold_->repeating()) << c.name;
    engine().input().BeginFrame();
    // Lifts both fingers, so the next case starts with none down. The pause case stands last
    // because nothing here resumes the engine.
    engine().input().OnPointerUp(1, {0, 0});
    engine().input().OnPointerUp(2, {10, 10});
    Step();
  }
}

}  // namespace
}  // namespace mageborn
