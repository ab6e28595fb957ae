#pragma once

#include <string>

#include "game/data/player/DailyPassServerTable.h"
#include "game/data/player/PassServerTable.h"
#include "game/data/sheets/DailyPassData.h"
#include "game/data/sheets/LevelPassData.h"

namespace mageborn {

// One step of a pass ladder as its cell shows it: what unlocks it, the two rewards and the
// collected-list columns they are recorded in. Made from a sheet row when a screen is built.
struct PassInfo {
  int require = 0;
  int id = 0;
  int rewardType_Free = 0;
  float rewardTypeValue_Free = 0;
  std::string rewardType_Free_Key;
  int rewardType_IAP = 0;
  float rewardTypeValue_IAP = 0;
  std::string rewardType_IAP_Key;
  std::string shopId;  // the level pass's product; empty on the daily pass

  bool IsDaily() const { return rewardType_Free_Key == DailyPassServerTable::DailypassFreeReward; }

  static PassInfo From(const LevelPassData& row) {
    return {row.unlocklevel,
            row.id,
            row.reward1,
            row.reward1_value,
            PassServerTable::levelpassFreeReward,
            row.reward2,
            row.reward2_value,
            PassServerTable::levelpassIAPReward,
            row.shopid};
  }
  static PassInfo From(const DailyPassData& row) {
    return {row.unlockamount,
            row.id,
            row.reward1,
            row.reward1_value,
            DailyPassServerTable::DailypassFreeReward,
            row.reward2,
            row.reward2_value,
            DailyPassServerTable::DailypassAdReward,
            {}};
  }
};

}  // namespace mageborn
