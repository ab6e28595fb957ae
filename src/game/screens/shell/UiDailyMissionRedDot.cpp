/*
 * Follows each mission's counter and keeps the columns that have reached their requirement in a
 * set; the dot shows while that set is not empty.
 */
#include "game/screens/shell/UiDailyMissionRedDot.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

void UiDailyMissionRedDot::Subscribe() {
  Show(false);
  if (!DatabaseManager::IsInstance() || !TableManager::IsInstance()) return;
  DailyMissionTable& table = DatabaseManager::Instance().dailyMissionTable;
  for (const DailyMissionData& row : TableManager::Instance().DailyMission().dataArray) {
    auto* counter = table.GetTableData(row.stringid);
    if (counter == nullptr) continue;
    const std::string column = row.stringid;
    const int require = row.rewardrequire;
    Own(counter->Subscribe([this, column, require](int value) {
      // A requirement of 0 or less would pay for nothing: never collectable.
      if (require > 0 && value >= require) {
        // A set counts a mission once: with a requirement of 5, values 5 and 6 leave one entry,
        // and a later 0 removes it.
        active_.insert(column);
      } else {
        active_.erase(column);
      }
      Show(!active_.empty());
    }));
  }
}

}  // namespace mageborn
