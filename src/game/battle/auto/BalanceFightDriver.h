#pragma once

#include "engine/core/Math.h"

namespace mageborn {

class AutoHuntPlayer;

// The balance run's hands where auto-hunt must not hunt (the tower, the raid): given where the
// foe stands, it walks, climbs to its ledge or drops from one, and casts the slotted skills
// facing it, through the same player-driving interface auto-hunt uses.
class BalanceFightDriver {
 public:
  // Within this of the foe's height the mage's casts reach it; farther, it climbs or drops.
  static constexpr float levelReach = 1.5f;
  // Casts start within this of the foe, across.
  static constexpr float castReach = 4.0f;

  // One decision for this frame; a second call in the same frame does nothing.
  void Step(AutoHuntPlayer& player, engine::Vec2 foe);
  // No foe: stand still.
  void Idle(AutoHuntPlayer& player);

 private:
  double lastStep_ = -1;
  double busyUntil_ = 0;     // a cast's move delay or a drop under way
  bool secondJump_ = false;  // the climb's jump at the top of the first
};

}  // namespace mageborn
