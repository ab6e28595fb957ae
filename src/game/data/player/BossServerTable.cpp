/*
 * Builds the boss table's columns from the boss sheet, one per row, and queues single-column
 * writes.
 */
#include "game/data/player/BossServerTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<BossServerTable::ExpectedColumn> BossServerTable::ExpectedColumns() const {
  std::vector<ExpectedColumn> out;
  for (const auto& row : TableManager::Instance().BossTable().dataArray) {
    // Copied out so that both stored callbacks keep the number itself and not a reference to the
    // loop's row.
    const int id = row.id;
    out.push_back({row.stringid, [id](bool) { return BossServerData::Parse("", id); },
                   [id](std::string_view text) { return BossServerData::Parse(text, id); }});
  }
  return out;
}

void BossServerTable::UpdateData(const std::string& column) {
  ColumnParams p = RecordValues({column});
  if (!p.Empty()) QueueUpdate(p, [](const backend::BackendResult&) {});
}

}  // namespace mageborn
