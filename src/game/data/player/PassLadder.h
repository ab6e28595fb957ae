#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/data/player/PassInfo.h"

namespace mageborn {

class DatabaseManager;

// The rules of both pass ladders over the player's tables: progress against a step, the
// collected lists, and the one way a step's reward is paid.
class PassLadder {
 public:
  enum class Track { Free, Second };  // the second is the paid track, or the daily pass's ad track
  enum class Outcome { Paid, Locked, Collected, UnknownKind };

  // Whether a ",3,5" list holds the step: whole comma-separated numbers only, so 35 is not in it.
  static bool Contains(std::string_view list, int id);

  explicit PassLadder(DatabaseManager& db) : db_(db) {}

  // The character level, or today's kills, whichever the step is counted in.
  int Progress(const PassInfo& info) const;
  bool CanGetReward(const PassInfo& info) const { return Progress(info) >= info.require; }
  // `key` is a collected-list column of either pass table.
  bool HasReward(const std::string& key, int id) const;
  bool HasReward(const PassInfo& info, Track track) const { return HasReward(Key(info, track), info.id); }

  // Records the step on its track, adds the reward locally and writes both in one transaction.
  // Every condition is checked again here, so a second answer already on its way pays nothing;
  // a reward kind the game cannot add is refused before anything is recorded.
  Outcome Collect(const PassInfo& info, Track track);

  // Whether any step of either ladder can be collected now; `ownsPass` answers for a paid track.
  bool AnyCollectable(const std::function<bool(const std::string& shopId)>& ownsPass) const;

  static const std::string& Key(const PassInfo& info, Track track) {
    return track == Track::Free ? info.rewardType_Free_Key : info.rewardType_IAP_Key;
  }

 private:
  DatabaseManager& db_;
};

}  // namespace mageborn
