/*
 * Lights the dot while StatPoint or Memory is above zero. A change of either leads to Refresh,
 * which reads both, so 0 and 3 still show it.
 */
#include "game/screens/shell/UiStatusRedDot.h"

#include "game/data/player/DatabaseManager.h"

namespace mageborn {

void UiStatusRedDot::Subscribe() {
  StatusTable& status = DatabaseManager::Instance().statusTable;
  for (const char* key : {StatusTable::StatPoint, StatusTable::Memory}) {
    Own(status.GetTableData(key)->Subscribe([this](int) { Refresh(); }));
  }
}

void UiStatusRedDot::Refresh() {
  const StatusTable& status = DatabaseManager::Instance().statusTable;
  Show(status.Value(StatusTable::StatPoint) > 0 || status.Value(StatusTable::Memory) > 0);
}

}  // namespace mageborn
