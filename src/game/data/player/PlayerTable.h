#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "backend/client/BackendResult.h"
#include "game/data/player/ColumnParams.h"

namespace mageborn {

class DatabaseManager;

// One player table: one row per player on the back-end, its id in `Indate`. The load is the same
// for every table: read the own row through the send queue; a new player gets the whole row
// inserted with defaults; an existing row gets only its missing columns written. Both writes are
// synchronous so the row is complete before the sign-in routine moves on.
class PlayerTable {
 public:
  using Completion = std::function<void(const backend::BackendResult&)>;

  virtual ~PlayerTable() = default;
  PlayerTable(const PlayerTable&) = delete;
  PlayerTable& operator=(const PlayerTable&) = delete;

  const std::string& tableName() const { return tableName_; }
  // Enqueues the own-row read; the local values are rebuilt when it completes.
  virtual void Initialize();
  // The last read (and, for a new player, the row's insert) succeeded: the local values are the
  // stored ones. False again from each new read until it lands.
  bool Loaded() const { return loaded_; }

  // A row update of this table at `Indate` through the send queue.
  void QueueUpdate(const ColumnParams& columns, Completion done);
  // The same as a transaction row operation.
  backend::requests::TransactionOp Operation(const ColumnParams& columns) const;

  // A value set from outside the game's own rules (a designer's profile): a number or a text.
  using CellValue = std::variant<double, std::string>;
  // Why `value` cannot go into `column` (naming both table and column); empty when it can.
  virtual std::string RefuseCell(const std::string& column, const CellValue& value) const;
  // Sets the local value of a cell RefuseCell accepted.
  virtual void SetCell(const std::string& /*column*/, const CellValue& /*value*/) {}
  // These columns' current values in their stored form, for one write.
  virtual ColumnParams StoredValues(const std::vector<std::string>& /*columns*/) const { return {}; }

  // The row id; empty until the first load completes.
  std::string Indate;

 protected:
  PlayerTable(DatabaseManager& db, std::string tableName, std::string readFailLog);

  virtual void ClearLocal() = 0;
  // A new player: create every local value with its first-creation default and put it in `row`.
  virtual void BuildNewRow(ColumnParams& row) = 0;
  // An existing row: read what it has, create the rest with defaults and put those in `missing`.
  // Returns how many were missing (a table may put more into `missing` than it counts).
  virtual int ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) = 0;

  // The data-load failure popup with the status code; confirming runs `retry`.
  void ShowCommonErrorPopup(const backend::BackendResult& result, std::function<void()> retry);

  DatabaseManager& db_;

 private:
  void OnRead(const backend::BackendResult& result);

  std::string tableName_;
  std::string readFailLog_;
  bool loaded_ = false;
};

}  // namespace mageborn
