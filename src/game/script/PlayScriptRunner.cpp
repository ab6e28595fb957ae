/*
 * Advances a parsed script once per frame. OnBeginFrame hands the current step to Run, which
 * answers Done, Continue or Failed: Done moves on to the next step within the same frame, Continue
 * lets the frame run and calls the same step again at the next one. Steps that span frames are
 * small state machines over phase_ and elapsed_, which OnBeginFrame resets when a step starts.
 * Screen checks take a fresh UiSnapshot when they look. The run ends through Finish or Fail, and
 * both record the outcome before they ask the engine to quit.
 */
#include "game/script/PlayScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSnapshot.h"
#include "game/battle/auto/AutoManager.h"
#include "game/script/PlayerReport.h"
#include "game/startup/GameEscapeManager.h"
#include "game/startup/GameScenes.h"

namespace mageborn {

using engine::UiSnapshot;
using engine::UiWidgetView;
using Kind = PlayStep::Kind;

namespace {

// Clear of the mouse (-1) and of the small ids real fingers get.
constexpr int kScriptPointerId = 0x3fff0000;
// A float sum of frame times reaches a whole number a hair late.
constexpr double kEpsilon = 1e-6;
constexpr size_t kMostTextsShown = 40;

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Label and rounded centre for messages: text "OK" centred at 640.4,359.6 gives "[OK] at 640,360".
// A widget without text is named by its kind and path. The centre is in the reference pixels that
// Tap passes to Press, so the numbers can be copied into a tap-at step.
std::string Describe(const UiWidgetView& v) {
  const std::string label = v.text.empty() ? v.kind + " " + v.path : v.text;
  char at[48];
  std::snprintf(at, sizeof at, " at %.0f,%.0f", static_cast<double>(v.center().x), static_cast<double>(v.center().y));
  return "[" + label + "]" + at;
}

// Errors from creating the folders are dropped on purpose of the later check: if the folder is
// still not there, the stream fails to open and the result is false. Closing before the test
// flushes the buffer, so a failed late write is reported too.
bool WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  return static_cast<bool>(out);
}

// ForEachScene has no early exit here, so the check on found makes the first match win. A field
// that is selected but not focused does not count.
engine::InputField* FocusedField(engine::SceneManager& scenes) {
  engine::InputField* found = nullptr;
  scenes.ForEachScene([&](engine::Scene& s) {
    if (found != nullptr) return;
    const auto* events = s.FindSystem<engine::EventSystem>();
    engine::GameObject* selected = events != nullptr ? events->selected() : nullptr;
    if (selected == nullptr) return;
    if (auto* field = selected->GetComponent<engine::InputField>(); field != nullptr && field->isFocused())
      found = field;
  });
  return found;
}

}  // namespace

PlayScriptRunner::PlayScriptRunner(engine::Engine& engine, PlayScript script, Options options)
    : engine_(engine), script_(std::move(script)), options_(std::move(options)) {
  if (!options_.wallClock) {
    options_.wallClock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
  // A run that ends early (--frames, --game-minutes, a closed window) did not play the script.
  quitting_ = engine_.applicationQuitting.Subscribe([this] {
    if (finished_ || failed()) return;
    // The last step quit the game itself (a tap on the quit button): the script is done.
    const auto& steps = script_.steps();
    // At phase 2 Press and PressKey have sent their release and only wait out one more frame, so a
    // last step that got this far has done its work. In a script of five steps next_ must be 4; a
    // quit during the third step is a failure even after its release.
    const bool lastStepReleased = next_ + 1 == steps.size() && started_ && phase_ >= 2;
    if (lastStepReleased) {
      finished_ = true;
      return;
    }
    Fail("the run ended before the script did");
  });
}

PlayScriptRunner::~PlayScriptRunner() = default;

void PlayScriptRunner::OnBeginFrame(engine::Engine& engine) {
  if (finished_ || failed()) return;
  // Checked before any step runs, so a script that would have finished in this very frame still
  // fails once the limit is reached.
  if (options_.gameSecondsLimit > 0 && engine.time().unscaledTime() >= options_.gameSecondsLimit - kEpsilon) {
    Fail("the run reached its --game-minutes bound before the script's end");
    return;
  }
  const auto& steps = script_.steps();
  // Steps that need no frame of their own, such as an expect that holds, run back to back in one
  // pass. Two expects followed by a tap all act on the same frame.
  while (next_ < steps.size()) {
    const PlayStep& step = steps[next_];
    if (!started_) {
      started_ = true;
      phase_ = 0;
      elapsed_ = 0;
      // Read anew for each step, so TimedOut does not charge a step for the real time earlier ones
      // took.
      wallStart_ = options_.wallClock();
    }
    const Progress progress = Run(step);
    if (progress == Progress::Failed) return;
    if (progress == Progress::Continue) {
      // This frame is about to run as part of the step.
      elapsed_ += engine.time().unscaledDeltaTime();
      return;
    }
    ++next_;
    started_ = false;
    // Steps written after a quit are not run, and the script still counts as finished.
    if (step.kind == Kind::Quit) break;
  }
  Finish();
}

PlayScriptRunner::Progress PlayScriptRunner::Run(const PlayStep& step) {
  switch (step.kind) {
    case Kind::Wait:
      return Wait(step.seconds);
    case Kind::Until: {
      // The text is looked for before the timeout, so one that appears just as the seconds run out
      // still passes.
      if (UiSnapshot::Take(engine_.scenes()).ShowsText(step.text)) return Progress::Done;
      if (TimedOut(step.seconds)) {
        return Fail(Quote(step.text) + " did not show within " + std::to_string(static_cast<int>(step.seconds)) +
                    " s; on screen: " + OnScreen());
      }
      return Progress::Continue;
    }
    case Kind::UntilNot: {
      const UiSnapshot shot = UiSnapshot::Take(engine_.scenes());
      if (!shot.ShowsText(step.text)) return Progress::Done;
      if (TimedOut(step.seconds)) {
        return Fail(Quote(step.text) + " was still on screen after " + std::to_string(static_cast<int>(step.seconds)) +
                    " s");
      }
      return Progress::Continue;
    }
    case Kind::Tap:
    case Kind::Hold:
      return Tap(step);
    case Kind::Swipe:
      return Swipe(step);
    case Kind::TapAt:
      // Press stores the point in phase 0, so the later phases release exactly where the finger
      // went down.
      return phase_ == 0 ? Press(step.point, 0) : Press(pressedAt_, 0);
    case Kind::Type:
      return Type(step);
    case Kind::Key:
      return PressKey(step);
    case Kind::Expect:
      if (UiSnapshot::Take(engine_.scenes()).ShowsText(step.text)) return Progress::Done;
      return Fail(Quote(step.text) + " is not on screen; on screen: " + OnScreen());
    case Kind::ExpectNot: {
      const UiSnapshot shot = UiSnapshot::Take(engine_.scenes());
      // Goes through the texts itself so the message can name the one that matched: with 'Gold' as
      // the step's text, a visible 'Gold 120' fails the step and is quoted.
      for (const std::string& t : shot.VisibleTexts()) {
        if (t.find(step.text) != std::string::npos) return Fail(Quote(step.text) + " is on screen: " + Quote(t));
      }
      return Progress::Done;
    }
    case Kind::Screenshot:
      return Screenshot(step);
    case Kind::Dump:
      if (!WriteFile(step.text, UiSnapshot::Take(engine_.scenes()).ToJson())) return Fail("cannot write " + step.text);
      return Progress::Done;
    case Kind::Report: {
      std::string error;
      if (!PlayerReport::Write(step.text, error)) return Fail(error);
      return Progress::Done;
    }
    case Kind::Auto:
      return Auto(step);
    case Kind::Quit:
      // The quit popup's own button: with progress a save could not store it asks first. The
      // quit save runs as the app ends.
      if (GameEscapeManager::IsInstance()) GameEscapeManager::Instance().OnClickApplicationQuitButton();
      else engine_.Quit();
      // The button can lead to a question instead of a quit. No quit is requested then, and the
      // step fails with the visible texts in its message.
      if (!engine_.quitRequested()) return Fail("the game did not quit; on screen: " + OnScreen());
      return Progress::Done;
  }
  // The cases above cover the whole enum and each one returns, so this is reached only if a new
  // Kind is added without a case.
  return Fail("unknown step");
}

// A wait for the back-end (sign-in, a purchase) takes real time, however fast frames run: the
// seconds must have passed in game time and on the clock.
bool PlayScriptRunner::TimedOut(double seconds) const {
  return elapsed_ >= seconds - kEpsilon && options_.wallClock() - wallStart_ >= seconds - kEpsilon;
}

// Counts game time alone, unlike TimedOut. With frames of 0.25 s, a wait of 1 answers Continue at
// 0, 0.25, 0.5 and 0.75 and Done at 1, so four frames run. A wait of 0 is done at once.
PlayScriptRunner::Progress PlayScriptRunner::Wait(double seconds) {
  return elapsed_ >= seconds - kEpsilon ? Progress::Done : Progress::Continue;
}

PlayScriptRunner::Progress PlayScriptRunner::Tap(const PlayStep& step) {
  const double hold = step.kind == Kind::Hold ? step.seconds : 0;
  // The widget is looked up only for the press. Afterwards it may have moved, closed or changed
  // its text, so the release uses the stored point.
  if (phase_ > 0) return Press(pressedAt_, hold);
  const UiSnapshot shot = UiSnapshot::Take(engine_.scenes());
  const auto found = shot.FindWidgets(step.text, true, step.near);
  if (found.size() == 1) return Press(found.front()->center(), hold);
  // Picking one of several matches would make the script depend on widget order, so this fails and
  // lists them all. The hint about a nearby text is added only when the step did not give one.
  if (found.size() > 1) {
    std::string list;
    for (const UiWidgetView* v : found) list += " " + Describe(*v);
    return Fail(Quote(step.text) + " matches " + std::to_string(found.size()) + " tappable widgets" +
                (step.near.empty() ? "" : " as near " + Quote(step.near)) + ":" + list +
                (step.near.empty() ? " (name a text beside it: tap TEXT @ NEAR)" : ""));
  }
  std::string why = "no tappable widget " + Quote(step.text) + (step.near.empty() ? "" : " near " + Quote(step.near));
  // A second search without the tappable condition explains the miss: a widget with this text may
  // be there but disabled or covered.
  const auto seen = shot.FindWidgets(step.text, false, step.near);
  for (const UiWidgetView* v : seen)
    why += "; " + Describe(*v) + (v->enabled ? " is covered by " + v->coveredBy : " is disabled");
  return Fail(why + "; tappable now: " + TappableNow());
}

// A finger: down at the point, held for the given time (at least one frame), up at the same
// point, then one frame for what the release set off.
PlayScriptRunner::Progress PlayScriptRunner::Press(engine::Vec2 reference, double holdSeconds) {
  engine::Input& in = engine_.input();
  // Converted again on each call, so if the window size changes between press and release, the
  // finger still lifts at the same reference point.
  const engine::Vec2 screen = UiSnapshot::ReferenceToScreen(reference, in.screenSize());
  switch (phase_) {
    case 0:
      pressedAt_ = reference;
      in.OnPointerDown(kScriptPointerId, screen);
      phase_ = 1;
      elapsed_ = 0;
      return Progress::Continue;
    case 1:
      // elapsed_ was zeroed at the press and has grown by one frame since. With a hold of 0.5 s
      // and frames of 0.1 s, the release comes five frames after the press; with a hold of 0 it
      // comes on the next frame.
      if (elapsed_ < holdSeconds - kEpsilon) return Progress::Continue;
      in.OnPointerUp(kScriptPointerId, screen);
      phase_ = 2;
      return Progress::Continue;
    default:
      return Progress::Done;
  }
}

// A finger pressed at the start, drawn to the end in even steps over the step's seconds, lifted.
PlayScriptRunner::Progress PlayScriptRunner::Swipe(const PlayStep& step) {
  engine::Input& in = engine_.input();
  auto screen = [&](engine::Vec2 reference) { return UiSnapshot::ReferenceToScreen(reference, in.screenSize()); };
  switch (phase_) {
    case 0:
      in.OnPointerDown(kScriptPointerId, screen(step.point));
      phase_ = 1;
      elapsed_ = 0;
      return Progress::Continue;
    case 1: {
      // With 0.3 s and frames of 0.1 s the finger moves to one third, two thirds and then the end.
      // The cap at 1 keeps a long frame from carrying it past the end.
      const double t = std::min(1.0, elapsed_ / step.seconds);
      in.OnPointerMove(kScriptPointerId, screen(engine::Vec2::Lerp(step.point, step.to, static_cast<float>(t))));
      // The lift waits for the next frame, so the game sees the finger at the end point before it
      // goes up.
      if (t >= 1.0 - kEpsilon) phase_ = 2;
      return Progress::Continue;
    }
    case 2:
      in.OnPointerUp(kScriptPointerId, screen(step.to));
      phase_ = 3;
      return Progress::Continue;
    default:
      return Progress::Done;
  }
}

// Sends one keystroke event per frame. Three events take three frames, a fourth lets the field
// update, and the next call answers Done. Focus is checked only before the first event.
PlayScriptRunner::Progress PlayScriptRunner::Type(const PlayStep& step) {
  engine::Input& in = engine_.input();
  if (phase_ == 0) {
    if (FocusedField(engine_.scenes()) == nullptr) {
      return Fail("no text field has the focus (tap one first); tappable now: " + TappableNow());
    }
    keystrokes_ = engine::HangulKeystrokes::For(step.text);
    keystroke_ = 0;
    phase_ = 1;
  }
  if (keystroke_ < keystrokes_.size()) {
    const auto& event = keystrokes_[keystroke_++];
    // Committed text goes in as typed input, and the empty composition then clears the unfinished
    // text shown before it. Other events only replace that unfinished text, with the cursor at its
    // end counted in bytes.
    if (event.commit) {
      in.OnText(event.text);
      in.OnComposition("", 0);
    } else {
      in.OnComposition(event.text, static_cast<int>(event.text.size()));
    }
    return Progress::Continue;
  }
  // A field shows what it took in its late update, after the event system has handed it over:
  // one more frame, so the next step sees the text on screen.
  if (phase_ == 1) {
    phase_ = 2;
    return Progress::Continue;
  }
  return Progress::Done;
}

PlayScriptRunner::Progress PlayScriptRunner::PressKey(const PlayStep& step) {
  engine::Input& in = engine_.input();
  switch (phase_) {
    case 0:
      in.OnKey(step.key, true);
      phase_ = 1;
      elapsed_ = 0;
      pressed_ = 0;
      return Progress::Continue;
    case 1:
      // The other keys of a chord follow a frame apart, so what reads the held key first sees it.
      if (pressed_ < step.withKeys.size()) {
        in.OnKey(step.withKeys[pressed_++], true);
        return Progress::Continue;
      }
      // The seconds run from the first key, so the frames spent pressing the others count towards
      // them. With two more keys the release comes on the fourth call at the earliest.
      if (elapsed_ < step.seconds - kEpsilon) return Progress::Continue;
      // Released in reverse order, the first key last, so no key of the chord is up while a later
      // one is still down.
      for (auto it = step.withKeys.rbegin(); it != step.withKeys.rend(); ++it) in.OnKey(*it, false);
      in.OnKey(step.key, false);
      phase_ = 2;
      return Progress::Continue;
    default:
      return Progress::Done;
  }
}

PlayScriptRunner::Progress PlayScriptRunner::Screenshot(const PlayStep& step) {
  auto* render = engine_.module<engine::RenderModule>();
  if (render == nullptr || render->renderer().headless()) return Fail("this run draws no pictures");
  if (phase_ == 0) {
    std::error_code ec;
    const std::filesystem::path path(step.text);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The request is served by the frame that follows, so the result can be read only on the next
    // call.
    render->RequestScreenshot(path);
    phase_ = 1;
    return Progress::Continue;
  }
  // A missing result counts as a failure, the same as a failed write.
  if (!render->lastScreenshotResult().value_or(false)) return Fail("cannot write " + step.text);
  return Progress::Done;
}

PlayScriptRunner::Progress PlayScriptRunner::Auto(const PlayStep& step) {
  const engine::Scene* active = engine_.scenes().activeScene();
  if (active == nullptr || active->buildIndex() != GameScenes::kFieldScene) {
    return Fail("auto-hunt runs on the field; this is the " +
                (active != nullptr ? active->name() : std::string("empty")) + " scene");
  }
  AutoManager& autoHunt = AutoManager::Instance();
  autoHunt.SetAuto(step.on);
  // Reads the mode back rather than trusting the call, so a switch that did not take effect stops
  // the script here.
  if (autoHunt.IsAutoMode() != step.on) return Fail("auto-hunt did not switch");
  return Progress::Done;
}

PlayScriptRunner::Progress PlayScriptRunner::Fail(std::string why) {
  const auto& steps = script_.steps();
  std::string where = "script " + options_.name;
  if (next_ < steps.size()) where += ", line " + std::to_string(steps[next_].line) + " (" + steps[next_].source + ")";
  failure_ = where + ": " + why;
  Say(failure_);
  engine_.Quit(1);
  return Progress::Failed;
}

void PlayScriptRunner::Finish() {
  // Set before Quit, so the quitting handler sees a finished run and does not report a failure.
  finished_ = true;
  if (options_.finalScreenshot) {
    if (auto* render = engine_.module<engine::RenderModule>()) render->RequestScreenshot(*options_.finalScreenshot);
  }
  if (options_.quitAtEnd) engine_.Quit();
}

void PlayScriptRunner::Say(const std::string& message) const {
  if (options_.print) options_.print(message);
  else std::fprintf(stderr, "mageborn: %s\n", message.c_str());
}

std::string PlayScriptRunner::OnScreen() const {
  const auto texts = UiSnapshot::Take(engine_.scenes()).VisibleTexts();
  if (texts.empty()) return "(no text)";
  std::string out;
  // With 43 texts the first 40 are joined and " | ... (3 more)" follows, which keeps a failure
  // message readable on a crowded screen.
  for (size_t i = 0; i < texts.size() && i < kMostTextsShown; ++i) out += (i == 0 ? "" : " | ") + texts[i];
  if (texts.size() > kMostTextsShown) out += " | ... (" + std::to_string(texts.size() - kMostTextsShown) + " more)";
  return out;
}

std::string PlayScriptRunner::TappableNow() const {
  const UiSnapshot shot = UiSnapshot::Take(engine_.scenes());
  const auto tappable = shot.Tappable();
  if (tappable.empty()) return "(none)";
  std::string out;
  for (const UiWidgetView* v : tappable) out += (out.empty() ? "" : " ") + Describe(*v);
  return out;
}

}  // namespace mageborn
