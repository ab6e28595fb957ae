/*
 * Holds the player's currencies and consumables as float amounts, changes them locally and sends
 * them to the server on request. The add methods touch only the local cells; a sync method then
 * writes the resulting totals, so several adds can share one write. The queued syncs report
 * through callbacks or not at all, while the forced one hands its result back to the caller.
 */
#include "game/data/player/GoodsTable.h"

#include <cmath>

#include "backend/client/BackendClient.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"

namespace mageborn {

GoodsTable::GoodsTable(DatabaseManager& db)
    : FlatTable(db, "GoodsTable", tableName_, "LoadStatusFailed",
                {{Gold, static_cast<float>(GameBalance::StartingMoney)},
                 {BlueStone, 0.f},
                 {MagicStone, 0.f},
                 {Ticket, 0.f},
                 {Potion_0, 0.f},
                 {Potion_1, 0.f},
                 {Potion_2, 0.f},
                 {BonusSpinKey, 0.f}}) {}

// Only these four types map to a column; potions go through GetPosionKey. The fallback text is
// still a string, so callers get no error from here.
std::string GoodsTable::GetGoodsKey(Item_Type type) {
  switch (type) {
    case Item_Type::Gold:
      return Gold;
    case Item_Type::BlueStone:
      return BlueStone;
    case Item_Type::MagicStone:
      return MagicStone;
    case Item_Type::Ticket:
      return Ticket;
    default:
      return "미등록";
  }
}

// Any index other than 0 or 1, negative ones included, selects Potion_2.
std::string GoodsTable::GetPosionKey(int index) {
  if (index == 0) return Potion_0;
  if (index == 1) return Potion_1;
  return Potion_2;
}

// A negative amount subtracts, with no lower limit applied; an unknown column is ignored.
void GoodsTable::AddLocalData(const std::string& column, float amount) {
  if (auto* cell = GetTableData(column)) cell->Set(cell->Value() + amount);
}

void GoodsTable::GetMagicStone(float amount) {
  AddLocalData(MagicStone, amount);
  // The message drops the fraction: adding 2.7 shows +2 while the cell grows by 2.7.
  db_.PostSystemMessage("기억의파편 획득(+" + std::to_string(static_cast<long long>(amount)) + ")");
}

void GoodsTable::SyncToServerEach(const std::string& column, std::function<void()> whenSyncSuccess,
                                  std::function<void()> whenRequestComplete) {
  // For an unknown column nothing is queued and neither callback runs.
  if (!Has(column)) return;
  QueueUpdate(CurrentValues({column}), [column, ok = std::move(whenSyncSuccess),
                                        done = std::move(whenRequestComplete)](const backend::BackendResult& r) {
    // Runs on success and failure alike, and before the success callback.
    if (done) done();
    if (r.IsSuccess()) {
      if (ok) ok();
    } else {
      engine::Log::Warning("GoodsTable {} up failed", column);
    }
  });
}

void GoodsTable::SyncAllData(const std::optional<std::vector<std::string>>& columns) {
  ColumnParams p = CurrentValues(columns ? *columns : Columns());
  // An empty list, or one with only unknown names, sends no request; no list at all means every
  // column.
  if (p.Empty()) return;
  QueueUpdate(p, [](const backend::BackendResult&) {});
}

backend::BackendResult GoodsTable::SyncAllDataForce() {
  // Calls the client directly instead of QueueUpdate, because the result is needed as the return
  // value.
  return db_.client().Update(tableName(), Indate, CurrentValues(Columns()).ToJson());
}

}  // namespace mageborn
