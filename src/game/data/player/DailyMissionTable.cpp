/*
 * Takes its columns from the mission sheet, changes counters locally, and queues one counter's
 * write on request.
 */
#include "game/data/player/DailyMissionTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

void DailyMissionTable::Initialize() {
  Schema schema;
  for (const auto& row : TableManager::Instance().DailyMission().dataArray) schema.emplace_back(row.stringid, 0);
  // The constructor passed an empty schema, so the columns are set before the base Initialize
  // runs.
  SetSchema(std::move(schema));
  FlatTable::Initialize();
}

// A negative amount lowers the counter: 7 with -5 leaves 2.
void DailyMissionTable::UpdateMissionData(const std::string& column, int amount) {
  if (auto* cell = GetTableData(column)) cell->Set(cell->Value() + amount);
}

void DailyMissionTable::SyncToServerEach(const std::string& column) {
  if (!Has(column)) return;
  QueueUpdate(CurrentValues({column}), [column](const backend::BackendResult& r) {
    if (!r.IsSuccess()) engine::Log::Warning("DailyMissionTable {} up failed", column);
  });
}

}  // namespace mageborn
