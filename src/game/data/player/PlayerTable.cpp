/*
 * Loads one player's row and keeps its id for later writes. Initialize clears the local values and
 * queues the read; OnRead then either inserts a new row or fills the gaps of the existing one,
 * leaving the columns to the derived table's hooks. Failures offer a popup whose confirm runs
 * Initialize again, so a retry restarts the whole load.
 */
#include "game/data/player/PlayerTable.h"

#include "backend/client/BackendClient.h"
#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/framework/CommonString.h"

namespace mageborn {

PlayerTable::PlayerTable(DatabaseManager& db, std::string tableName, std::string readFailLog)
    : db_(db), tableName_(std::move(tableName)), readFailLog_(std::move(readFailLog)) {}

void PlayerTable::Initialize() {
  loaded_ = false;
  ClearLocal();
  // The raw this relies on the client's guard, which drops the answer once the client is gone.
  db_.client().QueueGetMyRows(tableName_, [this](const backend::BackendResult& r) { OnRead(r); });
}

void PlayerTable::OnRead(const backend::BackendResult& result) {
  if (!result.IsSuccess()) {
    engine::Log::Error("{}", readFailLog_);
    db_.ShowConfirm(std::string(CommonString::Notice), std::string(CommonString::DataLoadFailedRetry),
                    [this] { Initialize(); });
    return;
  }
  backend::JsonValue rows = result.GetJson()["rows"];
  if (rows.Size() == 0) {
    ColumnParams row;
    BuildNewRow(row);
    backend::BackendResult inserted = db_.client().Insert(tableName_, row.ToJson());
    if (!inserted.IsSuccess()) {
      db_.ShowCommonErrorPopup(inserted, [this] { Initialize(); });
      return;
    }
    const backend::JsonValue& json = inserted.GetJson();
    std::vector<std::string> keys = json.Keys();
    // The new row's id is taken from the first member of the insert's answer, whatever its key is;
    // with no member, Indate keeps its earlier value.
    if (!keys.empty()) Indate = json[keys.front()].AsString();
    loaded_ = true;
    return;
  }
  backend::JsonValue row = rows[0];
  if (row.Has(DatabaseManager::inDate_str))
    Indate = row[DatabaseManager::inDate_str][DatabaseManager::format_string].AsString();
  ColumnParams missing;
  loaded_ = true;
  // Both tests matter, since the count and the contents of missing may differ: a count of zero
  // skips the write even if missing holds columns.
  if (ReadExistingRow(row, missing) > 0 && !missing.Empty()) {
    backend::BackendResult updated = db_.client().Update(tableName_, Indate, missing.ToJson());
    if (!updated.IsSuccess()) db_.ShowCommonErrorPopup(updated, [this] { Initialize(); });
  }
}

void PlayerTable::QueueUpdate(const ColumnParams& columns, Completion done) {
  db_.client().QueueUpdate(tableName_, Indate, columns.ToJson(), std::move(done));
}

void PlayerTable::ShowCommonErrorPopup(const backend::BackendResult& result, std::function<void()> retry) {
  db_.ShowCommonErrorPopup(result, std::move(retry));
}

backend::requests::TransactionOp PlayerTable::Operation(const ColumnParams& columns) const {
  return {tableName_, Indate, columns.ToJson()};
}

std::string PlayerTable::RefuseCell(const std::string& column, const CellValue& /*value*/) const {
  return "no column " + tableName_ + "." + column;
}

}  // namespace mageborn
