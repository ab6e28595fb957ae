#pragma once

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "DailyPass": the received free and ad daily-pass rewards of today, as ",id,id" lists.
class DailyPassServerTable : public FlatTable<std::string> {
 public:
  static constexpr const char* tableName_ = "DailyPass";
  static constexpr const char* DailypassFreeReward = "DailypassFreeReward";
  static constexpr const char* DailypassAdReward = "DailypassAdReward";
  explicit DailyPassServerTable(DatabaseManager& db)
      : FlatTable(db, "DailyPassServerTable", tableName_, "LoadStatusFailed",
                  {{DailypassFreeReward, ""}, {DailypassAdReward, ""}}) {}

  // Local only: the daily reset writes both columns in its own transaction.
  void ResetDailyPassLocal() {
    for (const auto& c : Columns()) SetLocal(c, "");
  }
};

}  // namespace mageborn
