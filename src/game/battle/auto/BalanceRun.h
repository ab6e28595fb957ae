#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/auto/BalanceRunModes.h"
#include "game/data/player/AccountProfile.h"

namespace mageborn {

// Auto-hunt plays a new account for a span of game time as fast as the CPU allows, with a simple
// player on top:
// - its calendar is game time, a new day every 24 game hours;
// - every 10 seconds it collects every mission that pays and every open step of the passes' free
//   tracks, spends all gold on the cheapest gold
//   stat of attack, HP and critical (attack first while it costs no more than twice the
//   cheapest), all stat points on the attack bonus, all skill points on the levels of the slotted skills (one point a
//   level), and blue and magic stones on equipment (EquipmentPolicy);
// - every minute it moves to the next map when it killed at least `advanceKillsPerMinute` there
//   in that minute, and back one map after a death.
// It prints one line a minute and writes a JSON report: the final "level" at the top, the same
// figures over time under "series".
class BalanceRun {
 public:
  struct Options {
    double gameMinutes = 60;
    std::string reportPath;
    std::vector<std::filesystem::path> assetRoots;
    double frameSeconds = 0.1;  // the engine still steps physics at its fixed 1/60 s
    int advanceKillsPerMinute = 25;
    // Above 0: every this many game seconds, one line on the mage and its target (stall hunting).
    double traceSeconds = 0;
    // The run's random source (summons, spawns, damage rolls): another seed is another trajectory.
    std::optional<std::uint64_t> seed;
    // Put on the new account before the field opens (--profile).
    std::optional<AccountProfile> profile;
    // The run's use of the play modes, made once the player's tables exist; none plays only the field.
    std::function<std::unique_ptr<BalanceRunModes>()> modes;
  };

  static int Run(const Options& options);
  // For the program: reads --game-minutes, --report, --frame, --seed and --trace SECONDS.
  static int Main(int argc, char** argv, std::vector<std::filesystem::path> assetRoots,
                  std::function<std::unique_ptr<BalanceRunModes>()> modes = {});
};

}  // namespace mageborn
