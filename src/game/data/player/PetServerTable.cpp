/*
 * Builds one column per pet sheet row, sums the stat bonuses of owned pets and queues single pets
 * for writing. Ownership comes from the player's record and the bonus amounts from the sheet; a
 * pet's level plays no part in the sum.
 */
#include "game/data/player/PetServerTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<PetServerTable::ExpectedColumn> PetServerTable::ExpectedColumns() const {
  std::vector<ExpectedColumn> out;
  for (const auto& row : TableManager::Instance().PetTable().dataArray) {
    const int id = row.id;
    out.push_back({row.stringid, [id](bool) { return PetServerData::Parse("", id); },
                   [id](std::string_view text) { return PetServerData::Parse(text, id); }});
  }
  return out;
}

float PetServerTable::GetStatusValue(StatusType type) const {
  const int t = static_cast<int>(type);
  float sum = 0.f;
  for (const auto& row : TableManager::Instance().PetTable().dataArray) {
    const PetServerData* r = Find(row.stringid);
    if (r == nullptr || r->idx == 0 || r->hasItem.Value() == 0) continue;
    // Two separate tests, so a pet with the same stat in both slots adds both: 5 and 3 give 8.
    if (row.hastype1 == t) sum += row.hasvalue1;
    if (row.hastype2 == t) sum += row.hasvalue2;
  }
  return sum;
}

void PetServerTable::UpdateData(const std::string& stringid) {
  ColumnParams p = RecordValues({stringid});
  // An unknown stringid gives no values, so no update is queued.
  if (!p.Empty()) QueueUpdate(p, [](const backend::BackendResult&) {});
}

}  // namespace mageborn
