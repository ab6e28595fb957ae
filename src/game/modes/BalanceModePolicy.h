#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/auto/BalanceFightDriver.h"
#include "game/battle/auto/BalanceRunModes.h"
#include "game/framework/GameTypes.h"
#include "game/modes/BossContentsEntry.h"
#include "game/modes/ContentsEntry.h"

namespace mageborn {

struct BossTableData;

// The balance run in the play modes: each mode once a game day while it is open and affordable
// (the gems are kept for the defense until then), entered through the entry rules the screens
// use. Auto-hunt plays the defense; in the tower and the raid, where auto-hunt has no target,
// BalanceFightDriver fights the floor's monsters and the boss. Once a boss score exists the
// raid is also swept once a day, with every ticket but the one kept for the next day's entry.
// Each attempt and sweep is kept for the report.
class BalanceModePolicy : public BalanceRunModes {
 public:
  struct Attempt {
    double minute = 0;
    int kills = 0;
    long long gems = 0;
  };
  struct TowerAttempt {
    double minute = 0;
    int floor = 0;  // the floor's index, as the tower ranking keeps it
    bool cleared = false;
    long long reward = 0;
    Item_Type rewardType = Item_Type::BlueStone;
  };
  struct RaidAttempt {
    double minute = 0;
    int bossId = 0;
    double score = 0;
    std::vector<RewardData> rewards;
  };
  struct Sweep {
    double minute = 0;
    int count = 0;
    double score = 0;
    std::vector<RewardData> rewards;
  };

  BalanceModePolicy();

  bool Step(double gameSeconds) override;
  bool KeepsGems(double gameSeconds) const override;
  void Report(nlohmann::json& report) const override;
  std::string Line() const override;
  const std::vector<Attempt>& defense() const { return defense_; }
  const std::vector<TowerAttempt>& tower() const { return tower_; }
  const std::vector<RaidAttempt>& raid() const { return raid_; }
  const std::vector<Sweep>& sweeps() const { return sweeps_; }

 private:
  static constexpr int kModes = 3;
  static int Slot(ContentsType type);
  // The raid's boss: the first one open.
  static const BossTableData* Boss();
  bool Enter(ContentsType type, double gameSeconds);
  // While a mode has the player: fights where auto-hunt does not, and ends the attempt.
  bool Play();
  void Finish();
  bool TrySweep(int day, double gameSeconds);

  ContentsEntry entry_;
  BossContentsEntry bossEntry_;
  BalanceFightDriver driver_;
  std::vector<Attempt> defense_;
  std::vector<TowerAttempt> tower_;
  std::vector<RaidAttempt> raid_;
  std::vector<Sweep> sweeps_;
  int lastDay_[kModes] = {-1, -1, -1};
  int lastSweepDay_ = -1;
  std::optional<double> bestScore_;
  ContentsType in_ = ContentsType::NormalField;
  bool returning_ = false;
  double enteredAt_ = 0;
  int towerFloor_ = 0;
};

}  // namespace mageborn
