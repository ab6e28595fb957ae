#pragma once

namespace mageborn::engine {
class Engine;
}

namespace mageborn {

// Keeps a benchmark's auto-hunt going the whole run as a player would: a popup that opens over
// the hunt (the fall's) is confirmed after a moment's reaction, and once the field is back with
// auto-hunt off (a fall or a scene change switches it off), the auto button is pressed again.
// The frames in between are drawn as any others: the popup, the loading screen, the new field.
class HuntKeeper {
 public:
  explicit HuntKeeper(engine::Engine& engine) : engine_(engine) {}
  HuntKeeper(const HuntKeeper&) = delete;
  HuntKeeper& operator=(const HuntKeeper&) = delete;

  // A player's reaction: seconds between seeing something and pressing its button.
  static constexpr double kReactionSeconds = 1.0;

  // Looks at the frame just drawn and presses what a player would.
  void AfterFrame();

  int popupsConfirmed() const { return confirmed_; }
  int autoRestarts() const { return restarts_; }
  // Whether auto-hunt ran in the frame just drawn.
  bool hunting() const;

 private:
  engine::Engine& engine_;
  double popupSeenAt_ = -1;
  double autoOffSeenAt_ = -1;
  int confirmed_ = 0;
  int restarts_ = 0;
};

}  // namespace mageborn
