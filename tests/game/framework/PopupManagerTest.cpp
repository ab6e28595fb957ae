/*
 * Checks how popups stack, close, run their callbacks and outlive a scene change, inside a whole
 * engine that the tests step frame by frame. The fixture builds one PopupManager in the active
 * scene with a device service that records opened addresses, and the tests read the result back
 * through OpenPopups, whose last entry is the popup on top. Most presses go through Tap, so
 * layout, hit testing and input take part; such a test calls Settle first, because a button must
 * be at rest where Tap aims.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/framework/UiYesNoPopup.h"
#include "platform/DeviceServices.h"

namespace mageborn {
namespace {

// Keeps the addresses it is asked to open.
class OpenedPages : public platform::DeviceServices {
 public:
  void CheckPushAvailability(std::function<void(bool, const std::string&)>) override {}
  void RequestReview(std::function<void(const std::string&)>) override {}
  // Reports success and keeps repeats in order, so a test can count the presses as well as check
  // the address.
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  void RestartApplication() override {}
  std::vector<std::string> urls;
};

class PopupManagerTest : public ::testing::Test {
 protected:
  PopupManagerTest() : engine_(Options()) {
    // The two addresses differ so that a mix-up shows; the last one is the forum page.
    manager_ =
        &PopupManager::Build(*engine_.scenes().activeScene(), {&device_, "https://s.example", "https://c.example"});
  }

  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    // The name is fixed, so the engines of all these tests share one preferences file.
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-popup-test-prefs.json";
    return o;
  }
  void Frame() { engine_.StepFrames(1); }
  // Long enough for a popup's opening animation to settle.
  void Settle() { engine_.StepFrames(20); }
  // Presses the way a finger would: on the button's centre, through the event system.
  void Tap(engine::Button& button) {
    // The canvas sits on the manager's own object. Its layout is rebuilt before the rectangle is
    // read, or the tap could aim at a stale position.
    auto* canvas = manager_->GetComponent<engine::Canvas>();
    canvas->RebuildLayout();
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->drawnRect();
    // Pointer events take screen coordinates while the rectangle is in canvas ones. A rectangle at
    // x 100 with width 40 is pressed at canvas x 120.
    const engine::Vec2 p = canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
    // Press and release go into separate frames, each opened by BeginFrame, so the event system
    // sees the button held before it is let go.
    engine_.input().BeginFrame();
    engine_.input().OnPointerDown(1, p);
    engine_.Frame(1.0 / 60.0);
    engine_.input().BeginFrame();
    engine_.input().OnPointerUp(1, p);
    engine_.Frame(1.0 / 60.0);
    Frame();  // lets the destruction take effect
  }

  // Declared before engine_ and so destroyed after it, which keeps the pointer given to the
  // manager valid while the engine is torn down.
  OpenedPages device_;
  engine::Engine engine_;
  PopupManager* manager_ = nullptr;
};

TEST_F(PopupManagerTest, PopupsStackAndConfirmingTheTopLeavesTheOneBelow) {
  UiConfirmPopup& first = manager_->ShowConfirmPopup("알림", "first", {}, true);
  UiConfirmPopup& second = manager_->ShowConfirmPopup("알림", "second", {}, true);
  Settle();
  ASSERT_EQ(manager_->OpenPopups().size(), 2u);
  EXPECT_EQ(manager_->OpenPopups().back(), &second.gameObject());
  EXPECT_EQ(first.description->text, "first");

  // The top popup covers the bottom one, so a tap reaches only the top popup's button.
  Tap(*second.confirmButton);
  // The second popup is gone by now, so its reference must not be used any more; only the first is
  // compared.
  ASSERT_EQ(manager_->OpenPopups().size(), 1u);
  EXPECT_EQ(manager_->OpenPopups().front(), &first.gameObject());
}

TEST_F(PopupManagerTest, ConfirmThatDoesNotCloseRunsItsCallbackOnEveryPress) {
  int presses = 0;
  UiConfirmPopup& popup = manager_->ShowVersionUpPopup(
      "알림", "업데이트 버전이 있습니다. 스토어로 이동합니다.", [&] { ++presses; }, false);
  Settle();
  // Each round uses the popup's button again, which works only because the popup stays alive after
  // a confirm.
  for (int i = 0; i < 3; ++i) Tap(*popup.confirmButton);
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(manager_->OpenPopups().size(), 1u);
  EXPECT_EQ(popup.title->text, "알림");
  // The popup opens no address by itself; going to the store is left to the callback.
  EXPECT_TRUE(device_.urls.empty());
}

// Only the version-up look has the forum button; it opens the forum page and the popup stays.
TEST_F(PopupManagerTest, TheForumButtonOpensTheForumPageEachPress) {
  // This plain popup stays open underneath, so the version-up popup is the last entry when the
  // stack is checked at the end.
  EXPECT_FALSE(manager_->ShowConfirmPopup("알림", "plain", {}, true).cafeButton);
  UiConfirmPopup& popup = manager_->ShowVersionUpPopup("알림", "업데이트", {}, false);
  Settle();
  ASSERT_TRUE(popup.cafeButton);
  Tap(*popup.cafeButton);
  Tap(*popup.cafeButton);
  EXPECT_EQ(device_.urls, (std::vector<std::string>{"https://c.example", "https://c.example"}));
  EXPECT_EQ(manager_->OpenPopups().back(), &popup.gameObject());
}

TEST_F(PopupManagerTest, ConfirmCallbackThatOpensAnotherPopupKeepsTheNewOne) {
  manager_->ShowConfirmPopup(
      "알림", "retry?", [&] { manager_->ShowConfirmPopup("알림", "again", {}, true); }, true);
  // One frame is enough here, since the handler is called directly and no tap has to hit a moving
  // button.
  Frame();
  // The callback adds a popup while its own is closing. Closing must remove the popup that was
  // pressed: taking whichever is on top would remove the new one.
  manager_->OpenPopups().front()->GetComponent<UiConfirmPopup>()->OnClickConfirmButton();
  Frame();
  ASSERT_EQ(manager_->OpenPopups().size(), 1u);
  EXPECT_EQ(manager_->OpenPopups().front()->GetComponent<UiConfirmPopup>()->description->text, "again");
}

TEST_F(PopupManagerTest, YesNoRunsOnlyTheChosenAnswerAndCloses) {
  int yes = 0;
  // The answer for no is left empty; pressing it must still close the popup without calling
  // anything.
  UiYesNoPopup& withoutNo = manager_->ShowYesNoPopup("알림", "정말 톨리님이 맞습니까?", [&] { ++yes; }, {});
  Settle();
  Tap(*withoutNo.noButton);
  EXPECT_EQ(yes, 0);
  EXPECT_TRUE(manager_->OpenPopups().empty());

  int no = 0;
  UiYesNoPopup& both = manager_->ShowYesNoPopup(
      "알림", "q", [&] { ++yes; }, [&] { ++no; });
  Settle();
  Tap(*both.yesButton);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(manager_->OpenPopups().empty());
}

TEST_F(PopupManagerTest, AlarmMessageRemovesItselfAfterItsShowTime) {
  UiAlarmMessage& alarm = manager_->ShowAlarmMessage("부적절한 문자가 포함되어 있습니다.");
  EXPECT_EQ(alarm.descriptionText->text, "부적절한 문자가 포함되어 있습니다.");
  // Looks ten frames before the end of the show time and ten after it, so the exact closing frame
  // does not matter. With a show time of 2 seconds that would be frames 110 and 130.
  engine_.StepFrames(static_cast<int>(UiAlarmMessage::kShowSeconds * 60) - 10);
  EXPECT_EQ(manager_->OpenPopups().size(), 1u);
  engine_.StepFrames(20);
  EXPECT_TRUE(manager_->OpenPopups().empty());
}

// Notices in quick succession (two refused taps) each keep their own row; a fourth takes the
// place of the oldest.
TEST_F(PopupManagerTest, NewerNoticesPushTheShownOnesUpARow) {
  UiAlarmMessage& first = manager_->ShowAlarmMessage("영혼이 부족 합니다.");
  engine_.StepFrames(2);
  UiAlarmMessage& second = manager_->ShowAlarmMessage("재료가 부족합니다.");
  engine_.StepFrames(2);
  auto& a = engine::UiStyle::RectOf(first.gameObject());
  auto& b = engine::UiStyle::RectOf(second.gameObject());
  // The y axis points up, so the older notice has the larger y, and the gap must be at least one
  // row's height.
  EXPECT_GE(a.anchoredPosition.y - b.anchoredPosition.y, b.sizeDelta.y) << "the older one sits wholly above";
  manager_->ShowAlarmMessage("셋");
  manager_->ShowAlarmMessage("넷");
  engine_.StepFrames(2);
  EXPECT_EQ(manager_->OpenPopups().size(), 3u);
  // Counted from after the last notice, so the time of every earlier one has run out too.
  engine_.StepFrames(static_cast<int>(UiAlarmMessage::kShowSeconds * 60) + 10);
  EXPECT_TRUE(manager_->OpenPopups().empty()) << "each still goes at the end of its own time";
}

TEST_F(PopupManagerTest, PopupsSurviveASceneChange) {
  // The new scene builds nothing, so a popup found after the load can only be the one shown before
  // it.
  engine_.scenes().Register(0, {"Empty", {[](engine::Scene&) {}}});
  manager_->ShowConfirmPopup("알림", "kept", {}, true);
  engine_.scenes().LoadScene(0);
  engine_.StepFrames(2);
  // Goes through the static access instead of manager_, so the check does not rest on a pointer
  // taken before the scene change.
  ASSERT_TRUE(PopupManager::IsInstance());
  EXPECT_EQ(PopupManager::Instance().OpenPopups().size(), 1u);
}

}  // namespace
}  // namespace mageborn
