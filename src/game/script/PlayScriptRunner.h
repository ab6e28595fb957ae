#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"
#include "engine/ui/HangulKeystrokes.h"
#include "game/script/PlayScript.h"

namespace mageborn {

// Plays a script against the running game, one step after another, at the start of each frame:
// taps and keys go in as input events, so the event system and the game meet them as they meet
// a finger. A step that cannot be done ends the run with exit code 1 and one message naming the
// line, the step and what was on screen instead.
class PlayScriptRunner : public engine::EngineModule {
 public:
  struct Options {
    std::string name;  // the script as named on the command line, for messages
    // Headless and off-screen runs end with the script; in a window the game stays open.
    bool quitAtEnd = true;
    // An off-screen run saves its last frame here once the script is done.
    std::optional<std::filesystem::path> finalScreenshot;
    // Above 0: the run may last this much game time (--game-minutes).
    double gameSecondsLimit = 0;
    // Messages go here (stderr by default).
    std::function<void(const std::string&)> print;
    // Seconds of real time (a steady clock by default). Headless game time runs ahead of the
    // clock while the back-end answers in real time, so `until` gives up only when its seconds
    // have passed on both.
    std::function<double()> wallClock;
  };

  PlayScriptRunner(engine::Engine& engine, PlayScript script, Options options);
  ~PlayScriptRunner() override;

  void OnBeginFrame(engine::Engine& engine) override;

  bool finished() const { return finished_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  enum class Progress { Done, Continue, Failed };

  Progress Run(const PlayStep& step);
  Progress Wait(double seconds);
  bool TimedOut(double seconds) const;
  Progress Tap(const PlayStep& step);
  Progress Press(engine::Vec2 reference, double holdSeconds);
  Progress Swipe(const PlayStep& step);
  Progress Type(const PlayStep& step);
  Progress PressKey(const PlayStep& step);
  Progress Screenshot(const PlayStep& step);
  Progress Auto(const PlayStep& step);
  Progress Fail(std::string why);
  void Finish();
  void Say(const std::string& message) const;
  std::string OnScreen() const;
  std::string TappableNow() const;

  engine::Engine& engine_;
  PlayScript script_;
  Options options_;
  engine::Subscription quitting_;
  size_t next_ = 0;
  bool started_ = false;  // the current step has begun
  bool finished_ = false;
  std::string failure_;
  // The current step's own state.
  int phase_ = 0;
  double elapsed_ = 0;
  size_t pressed_ = 0;  // keys of a chord pressed so far, after the first
  double wallStart_ = 0;
  engine::Vec2 pressedAt_;
  std::vector<engine::HangulKeystrokes::Event> keystrokes_;
  size_t keystroke_ = 0;
};

}  // namespace mageborn
