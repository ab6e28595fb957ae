/*
 * Creates the costume columns from the sheet, sums the equipped costume's abilities for a stat,
 * and queues the write of one changed record. The equipped id comes from the equipment table, and
 * the sheet row's stringid leads from it to the record.
 */
#include "game/data/player/CostumeServerTable.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<CostumeServerTable::ExpectedColumn> CostumeServerTable::ExpectedColumns() const {
  std::vector<ExpectedColumn> out;
  for (const auto& row : TableManager::Instance().Costume().dataArray) {
    // Both callbacks hold a copy of the row, so they do not depend on the loop variable.
    out.push_back({row.stringid, [row](bool) { return CostumeServerData::GetDefaultCostumeClass(row); },
                   [row](std::string_view text) { return CostumeServerData::GetCostumeClass(text, row); }});
  }
  return out;
}

float CostumeServerTable::GetCostumeAbility(StatusType type) const {
  TableManager& tables = TableManager::Instance();
  const int equipped = db_.equipmentTable.Value(EquipmentTable::Costume);
  const CostumeData* row = tables.CostumeData().Find(equipped);
  if (row == nullptr) return 0.f;
  const CostumeServerData* record = Find(row->stringid);
  if (record == nullptr) return 0.f;
  float sum = 0.f;
  for (const auto& slot : record->abilityIdx) {
    // -1 is an empty slot. Lock flags are not looked at here, so a locked slot counts too.
    if (slot.Value() == -1) continue;
    const CostumeAbilityData* ability = tables.CostumeAbilityData().Find(slot.Value());
    if (ability != nullptr && ability->abilitytype == static_cast<int>(type)) sum += ability->abilityvalue;
  }
  return sum;
}

void CostumeServerTable::SyncCostumeData(const std::string& stringid) {
  // Emitted before the write is built, so listeners are told even when there is nothing to write.
  WhenCostumeOptionChanged.Emit();
  ColumnParams p = RecordValues({stringid});
  if (p.Empty()) return;
  QueueUpdate(p, [stringid](const backend::BackendResult& r) {
    if (!r.IsSuccess()) engine::Log::Warning("SyncCostumeData {} sync failed", stringid);
  });
}

}  // namespace mageborn
