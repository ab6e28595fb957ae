#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace mageborn {

// One line of a play script, checked and ready to run.
struct PlayStep {
  enum class Kind {
    Wait,
    Until,
    UntilNot,
    Tap,
    TapAt,
    Hold,
    Swipe,
    Type,
    Key,
    Expect,
    ExpectNot,
    Screenshot,
    Dump,
    Report,
    Auto,
    Quit
  };

  Kind kind = Kind::Wait;
  int line = 0;
  std::string source;  // the line as written, without its comment
  std::string text;    // the text to find or type, or a path
  std::string near;    // tap and hold: a text beside the widget that tells alike ones apart
  double seconds = 0;
  engine::Vec2 point;  // tap-at and where a swipe starts, in reference pixels (1280x720, y down)
  engine::Vec2 to;     // where a swipe ends
  engine::Key key = engine::Key::Unknown;
  // key A+B: the keys held with the first, pressed one frame after another, released together.
  std::vector<engine::Key> withKeys;
  bool on = false;  // auto on/off
};

// A play-through written as one step a line, run against the game by what is on screen (see
// docs/play-scripts.md). Reading checks every line before anything runs.
class PlayScript {
 public:
  static constexpr double kDefaultUntilSeconds = 30;
  static constexpr double kDefaultSwipeSeconds = 0.3;

  // Nothing, with `error` set ("line N: ..."), when the script is unusable.
  static std::optional<PlayScript> Parse(std::string_view text, std::string& error);
  static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error);

  const std::vector<PlayStep>& steps() const { return steps_; }
  bool TakesScreenshots() const;

  // The step's name as written in scripts.
  static std::string_view NameOf(PlayStep::Kind kind);

 private:
  std::vector<PlayStep> steps_;
};

}  // namespace mageborn
