/*
 * Plays short scripts on a small headless UI and checks what they do to widgets, texts, the exit
 * code and the printed message. ScriptedUi owns the engine: a test builds widgets on its canvas,
 * then Play parses the script, adds the runner as an engine module and steps frames of 1/60 s
 * until quit is requested or the frame cap is reached. Results are read afterwards from runner_,
 * said_ and the engine, while widget callbacks record clicks and values in the test's locals.
 * Rects measure y from the bottom, script points from the top of a 720-high screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/script/PlayScriptRunner.h"

namespace mageborn {
namespace {

using engine::Vec2;

// Counts the frames a key is held, as game code reads it.
class KeyWatcher : public engine::Component {
 public:
  // The frame of the press counts too, so a key held for 30 frames adds 30 here and 1 to presses.
  int heldFrames = 0;
  int presses = 0;

 protected:
  void Update() override {
    if (input().GetKey(engine::Key::Space)) ++heldFrames;
    if (input().GetKeyDown(engine::Key::Space)) ++presses;
  }
};

// A headless engine with one canvas, widgets built by label, and a script played on it.
class ScriptedUi {
 public:
  ScriptedUi() : engine_(Options()) {
    canvas_ = &scene().CreateGameObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }

  engine::Scene& scene() { return *engine_.scenes().activeScene(); }

  // With the pivot at (0,0), r.x and r.y place the lower-left corner. {100,100,200,80} has its
  // centre at (200,140) from the bottom, which a script knows as 200,580 because 720 - 140 = 580.
  engine::RectTransform& Box(const std::string& name, engine::Rect r, engine::Transform* parent = nullptr) {
    engine::GameObject& o = scene().CreateGameObject(name, parent != nullptr ? parent : &canvas_->transform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.Place({0, 0}, {r.x, r.y}, {r.width, r.height});
    rt.pivot = {0, 0};
    o.AddComponent<engine::Image>();
    return rt;
  }
  engine::Text& Label(engine::Transform& parent, const std::string& text) {
    engine::GameObject& o = scene().CreateGameObject("Label", &parent);
    o.AddComponent<engine::RectTransform>().Stretch();
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    return label;
  }
  // The object's name, its visible label and the text a script taps it by are one string. A click
  // counter must outlive the button, since the callback keeps the pointer.
  engine::Button& Button(const std::string& text, engine::Rect r, int* clicks = nullptr,
                         engine::Transform* parent = nullptr) {
    engine::RectTransform& rt = Box(text, r, parent);
    Label(rt.transform(), text);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    if (clicks != nullptr) button.Own(button.onClick.Subscribe([clicks] { ++*clicks; }));
    return button;
  }

  // Plays the script to its end (or its failure), at most `maxFrames` frames; returns the frames run.
  int Play(const std::string& text, PlayScriptRunner::Options options = {}, int maxFrames = 2000) {
    std::string error;
    auto script = PlayScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return 0;
    // Name and print are set here whatever the caller passed, so messages start with "script
    // test.play" and collect in said_.
    options.name = "test.play";
    options.print = [this](const std::string& m) { said_ += m; };
    // The lambda reads the clock at the time of the call, so a test can stop it or move it between
    // frames.
    if (!options.wallClock) options.wallClock = [this] { return clock; };
    runner_ = &engine_.AddModule<PlayScriptRunner>(engine_, std::move(*script), std::move(options));
    int frames = 0;
    while (frames < maxFrames && !engine_.quitRequested()) {
      engine_.input().BeginFrame();
      engine_.Frame(1.0 / 60.0);
      ++frames;
      // The clock moves after the frame: frame 1 reads 0, and frame 121 is the first to see 120
      // ticks, which is 2 s.
      if (clockRuns) clock += 1.0 / 60.0;
    }
    return frames;
  }

  engine::Engine engine_;
  engine::GameObject* canvas_ = nullptr;
  // Set by Play once the script has parsed; the engine holds the module itself.
  PlayScriptRunner* runner_ = nullptr;
  std::string said_;
  // Real time as the runner sees it: in step with the frames unless stopped.
  double clock = 0;
  bool clockRuns = true;

 private:
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-script-test-prefs-unused.json";
    return o;
  }
};

TEST(PlayScriptRunner, ATapIsAFingerDownAndUpThroughTheEventSystem) {
  ScriptedUi ui;
  int clicks = 0;
  int downs = 0;
  engine::Button& ok = ui.Button("확인", {100, 100, 200, 80}, &clicks);
  ok.Own(ok.onPointerDown.Subscribe([&downs] { ++downs; }));
  engine::Text& status = ui.Label(ui.Box("Status", {100, 300, 300, 60}).transform(), "대기");
  // A second subscription to the same click, next to the counter: the script can see 눌림 only if
  // the click reached it.
  ok.Own(ok.onClick.Subscribe([&status] { status.text = "눌림"; }));

  ui.Play("expect 대기\ntap 확인\nexpect 눌림\nexpect-not 대기\ntap-at 200 580\n");
  EXPECT_TRUE(ui.runner_->finished()) << ui.said_;
  EXPECT_FALSE(ui.runner_->failed());
  EXPECT_EQ(downs, 2);  // the tap by its label, then tap-at on its centre (200,580 from the top-left)
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(ui.engine_.exitCode(), 0);
}

// A text matches when the shown text contains it: 인 is in both 확인 and 확인 취소 and is refused as
// ambiguous, while 상점가 is not found in the shorter 상점.
TEST(PlayScriptRunner, AStepThatCannotBeDoneEndsTheRunNamingLineStepAndScreen) {
  struct Case {
    std::string script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"wait 0.1\ntap 없음",
       "script test.play, line 2 (tap 없음): no tappable widget '없음'; tappable now: [확인] at 200,580 [확인 취소] at 500,580"},
      {"tap 상점",
       "script test.play, line 1 (tap 상점): no tappable widget '상점'; [상점] at 800,580 is disabled; tappable now: "
       "[확인] at 200,580 [확인 취소] at 500,580"},
      {"tap 인",
       "script test.play, line 1 (tap 인): '인' matches 2 tappable widgets: [확인] at 200,580 [확인 취소] at 500,580"},
      {"expect 상점가",
       "script test.play, line 1 (expect 상점가): '상점가' is not on screen; on screen: 확인 | 확인 취소 | 상점"},
      {"expect-not 취소", "script test.play, line 1 (expect-not 취소): '취소' is on screen: '확인 취소'"},
      {"type 마법사",
       "script test.play, line 1 (type 마법사): no text field has the focus (tap one first); tappable now: "
       "[확인] at 200,580 [확인 취소] at 500,580"},
      {"auto on", "script test.play, line 1 (auto on): auto-hunt runs on the field; this is the"},
  };
  for (const auto& c : cases) {
    // A failed run leaves its exit code, quit request and message behind, so each case gets an
    // engine of its own.
    ScriptedUi fresh;
    fresh.Button("확인", {100, 100, 200, 80});
    fresh.Button("확인 취소", {400, 100, 200, 80});
    fresh.Button("상점", {700, 100, 200, 80}).interactable = false;
    fresh.Play(c.script);
    EXPECT_TRUE(fresh.runner_->failed()) << c.script;
    // rfind with position 0 can match only at the start, which makes this a prefix test. The auto
    // case relies on it, giving just the beginning of its message.
    EXPECT_EQ(fresh.said_.rfind(c.message, 0), 0u) << c.script << "\n  said: " << fresh.said_;
    EXPECT_EQ(fresh.engine_.exitCode(), 1);
  }
}

TEST(PlayScriptRunner, APopupOverAWidgetKeepsTheFingerFromIt) {
  ScriptedUi ui;
  int clicks = 0;
  ui.Button("게임 시작", {100, 100, 200, 80}, &clicks);
  // Added to the canvas after the button, the popup lies on top, and its 640x400 area takes in the
  // button's centre at (200,140). Its own child button stays tappable.
  engine::RectTransform& popup = ui.Box("Popup", {0, 0, 640, 400});
  ui.Button("종료", {400, 250, 200, 80}, nullptr, &popup.transform());
  ui.Play("tap 게임 시작");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.said_.rfind(
                "script test.play, line 1 (tap 게임 시작): no tappable widget '게임 시작'; [게임 시작] at 200,580 is "
                "covered by Canvas/Popup; tappable now: [종료] at 500,430",
                0),
            0u)
      << ui.said_;
}

TEST(PlayScriptRunner, WaitsAreBoundedInGameTime) {
  ScriptedUi ui;
  const int frames = ui.Play("until 안 나옴 2");
  EXPECT_EQ(frames, 121);  // two seconds of 1/60 s frames, then the failing one
  EXPECT_EQ(ui.said_,
            "script test.play, line 1 (until 안 나옴 2): '안 나옴' did not show within 2 s; on screen: (no text)");

  // Frames far faster than the clock (a headless run waiting for the back-end): game time alone
  // does not end the wait; the clock's seconds must have passed too.
  ScriptedUi fast;
  fast.clockRuns = false;
  // 600 frames are 10 s of game time, five times the bound, while the clock still reads 0.
  EXPECT_EQ(fast.Play("until 안 나옴 2", {}, 600), 600);
  EXPECT_FALSE(fast.runner_->failed());
  fast.clock = 2;
  // Play's loop is over, but the runner is still a module of the engine, so a single further frame
  // lets it see the moved clock.
  fast.engine_.StepFrames(1);
  EXPECT_TRUE(fast.runner_->failed());

  ScriptedUi timed;
  // Two waits of 60 frames and one frame to finish: passing from the first wait to the second
  // costs no frame.
  EXPECT_EQ(timed.Play("wait 1\nwait 1"), 121);
  EXPECT_TRUE(timed.runner_->finished());

  ScriptedUi bounded;
  PlayScriptRunner::Options options;
  // The limit covers the run as a whole, and the message names the step that was under way when it
  // was reached.
  options.gameSecondsLimit = 1;
  bounded.Play("wait 5", options);
  EXPECT_EQ(bounded.said_,
            "script test.play, line 1 (wait 5): the run reached its --game-minutes bound before the script's end");
}

TEST(PlayScriptRunner, ARunThatEndsBeforeTheScriptFails) {
  ScriptedUi ui;
  std::string error;
  auto script = PlayScript::Parse("wait 10", error);
  PlayScriptRunner::Options options;
  options.name = "x.play";
  options.print = [&ui](const std::string& m) { ui.said_ = m; };
  // Added by hand instead of through Play, which would keep stepping until the script ended by
  // itself. The 10 frames below are a sixth of a second, far short of the 10 s wait.
  auto& runner = ui.engine_.AddModule<PlayScriptRunner>(ui.engine_, std::move(*script), std::move(options));
  ui.engine_.StepFrames(10);
  ui.engine_.applicationQuitting.Emit();  // --frames ran out, or the window was closed
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(ui.said_, "script x.play, line 1 (wait 10): the run ended before the script did");
  EXPECT_EQ(ui.engine_.exitCode(), 1);
}

TEST(PlayScriptRunner, HoldKeepsTheFingerDownAndKeysAreHeldForTheirTime) {
  ScriptedUi ui;
  int clicks = 0;
  engine::Button& plus = ui.Button("강화", {100, 100, 200, 80}, &clicks);
  // The count above 5 has to come from repeats, as the script presses the button once.
  plus.repeatWhileHeld = true;
  auto& watcher = ui.canvas_->AddComponent<KeyWatcher>();
  ui.Play("hold 강화 1.5\nkey Space 0.5\nkey Space");
  EXPECT_TRUE(ui.runner_->finished()) << ui.said_;
  EXPECT_GT(clicks, 5);  // repeats after 0.4 s, faster and faster
  // Two presses also show that the key went up between the two steps, though both use the same
  // key.
  EXPECT_EQ(watcher.presses, 2);
  EXPECT_EQ(watcher.heldFrames, 30 + 1);  // half a second, then one frame for a plain press
}

TEST(PlayScriptRunner, TypingComposesHangulInTheFocusedField) {
  ScriptedUi ui;
  engine::RectTransform& box = ui.Box("Name", {100, 100, 400, 80});
  auto& field = box.gameObject().AddComponent<engine::InputField>();
  field.textComponent = &ui.Label(box.transform(), "");
  // The field is still empty when the script starts, so the tap finds it by its placeholder.
  field.placeholder = &ui.Label(box.transform(), "닉네임을 입력하세요");
  std::vector<std::string> shown;
  field.Own(field.onValueChanged.Subscribe([&](const std::string& t) { shown.push_back(t); }));
  ui.Play("tap 닉네임을 입력하세요\ntype 한글1\nexpect 한글1");
  EXPECT_TRUE(ui.runner_->finished()) << ui.said_;
  EXPECT_EQ(field.text(), "한글1");
  // One change for each finished character: a half-composed syllable such as 하 does not reach
  // onValueChanged.
  EXPECT_EQ(shown, (std::vector<std::string>{"한", "한글", "한글1"}));
}

}  // namespace
}  // namespace mageborn

namespace mageborn {
namespace {

// Hides an object after a number of frames (a toast going away).
class HideAfter : public engine::Component {
 public:
  int frames = 0;
  engine::GameObject* target = nullptr;

 protected:
  void Update() override {
    // The test for frames > 0 comes first, so the hiding happens once and a count of 0 at the
    // start hides nothing. With 30 the target goes in the 30th Update; it must be set before then.
    if (frames > 0 && --frames == 0) target->SetActive(false);
  }
};

TEST(PlayScriptRunner, ASwipeDragsAlongTheWay) {
  ScriptedUi ui;
  engine::RectTransform& track = ui.Box("Volume", {100, 100, 400, 60});
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  std::vector<float> values;
  slider.Own(slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); }));
  // The track spans x 100 to 500, and 590 from the top is 130 from the bottom, its middle. Ending
  // at x 490 gives (490 - 100) / 400 = 0.975.
  ui.Play("swipe 110 590 490 590 0.5");
  EXPECT_TRUE(ui.runner_->finished()) << ui.said_;
  EXPECT_GE(values.size(), 10u);  // it followed the finger frame by frame
  EXPECT_NEAR(slider.value(), 0.975f, 0.01f);
}

TEST(PlayScriptRunner, UntilNotWaitsForATextToGoWithinItsBound) {
  ScriptedUi ui;
  engine::Text& toast = ui.Label(ui.Box("Toast", {600, 600, 300, 60}).transform(), "저장 중");
  auto& hide = ui.canvas_->AddComponent<HideAfter>();
  hide.frames = 30;
  hide.target = &toast.gameObject();
  // The toast is hidden in frame 30 and the script ends in the next one, long before the 5 s
  // bound.
  EXPECT_EQ(ui.Play("until-not 저장 중 5"), 31);
  EXPECT_TRUE(ui.runner_->finished()) << ui.said_;

  ScriptedUi stays;
  stays.Label(stays.Box("Toast", {600, 600, 300, 60}).transform(), "저장 중");
  stays.Play("until-not 저장 중 1");
  EXPECT_EQ(stays.said_, "script test.play, line 1 (until-not 저장 중 1): '저장 중' was still on screen after 1 s");
}

}  // namespace
}  // namespace mageborn
