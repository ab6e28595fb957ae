#pragma once

#include <string>

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "DailyMission": one progress counter per mission sheet row, named by its stringid.
class DailyMissionTable : public FlatTable<int> {
 public:
  static constexpr const char* tableName_ = "DailyMission";
  explicit DailyMissionTable(DatabaseManager& db)
      : FlatTable(db, "DailyMissionTable", tableName_, "LoadStatusFailed", {}) {}

  void Initialize() override;
  void UpdateMissionData(const std::string& column, int amount);
  // One column through the queue; a failure is only logged.
  void SyncToServerEach(const std::string& column);
};

}  // namespace mageborn
