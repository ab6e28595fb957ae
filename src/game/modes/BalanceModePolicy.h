#pragma once

#include <string>
#include <vector>

#include "game/battle/auto/BalanceRunModes.h"
#include "game/modes/ContentsEntry.h"

namespace mageborn {

// The balance run in the play modes: the defense dungeon once a game day while it is open and
// affordable (the gems are kept for it until then), entered through the entry popup's rules and
// played by auto-hunt; each attempt's
// kills and gems are kept for the report. The tower and the raid are not played: auto-hunt finds
// no target in them.
class BalanceModePolicy : public BalanceRunModes {
 public:
  struct Attempt {
    double minute = 0;
    int kills = 0;
    long long gems = 0;
  };

  bool Step(double gameSeconds) override;
  bool KeepsGems(double gameSeconds) const override;
  void Report(nlohmann::json& report) const override;
  std::string Line() const override;
  const std::vector<Attempt>& defense() const { return defense_; }

 private:
  ContentsEntry entry_;
  std::vector<Attempt> defense_;
  int lastDay_ = -1;
  bool entered_ = false;
  double enteredAt_ = 0;
};

}  // namespace mageborn
