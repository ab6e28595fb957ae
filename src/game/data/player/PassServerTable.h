#pragma once

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "LevelPass": the received free and paid level-pass rewards, as ",id,id" lists.
class PassServerTable : public FlatTable<std::string> {
 public:
  static constexpr const char* tableName_ = "LevelPass";
  static constexpr const char* levelpassFreeReward = "levelpassFreeReward";
  static constexpr const char* levelpassIAPReward = "levelpassIAPReward";
  explicit PassServerTable(DatabaseManager& db)
      : FlatTable(db, "PassServerTable", tableName_, "LoadStatusFailed",
                  {{levelpassFreeReward, ""}, {levelpassIAPReward, ""}}) {}
};

}  // namespace mageborn
