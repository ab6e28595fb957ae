/*
 * Keeps one observable cell per schema column and moves values between those cells and the table's
 * server row. On load, an existing row is parsed cell by cell, while a new row is built from
 * defaults; both paths set the local cell first and then take the value to write from it. Writes
 * name columns, not values: the parameter set is filled from the cells when the call is made, so a
 * local change has to come before the call that sends it. Derived tables supply the schema and can
 * adjust defaults, reads and the written form.
 */
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/client/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"
#include "game/data/player/PlayerTable.h"

namespace mageborn {

// A table whose columns are a fixed schema of single values (numbers as "N", texts as "S").
// The observable cells are kept across reloads, so a screen's subscription outlives a retry.
template <class T>
class FlatTable : public PlayerTable {
 public:
  using Schema = std::vector<std::pair<std::string, T>>;

  bool Has(const std::string& column) const { return index_.contains(column); }
  // The observable value, or null for a column the table does not know.
  engine::Observable<T>* GetTableData(const std::string& column) {
    // The index gives a position in cells_; the two are only valid together, and SetSchema
    // replaces both at once.
    auto it = index_.find(column);
    return it == index_.end() ? nullptr : cells_[it->second].second.get();
  }
  // An unknown column gives T{}, not a schema default, so a caller that must tell the difference
  // asks Has first. In the Equipment table the default of MagicBook is -1, but a misspelt name
  // would read as 0.
  T Value(const std::string& column) const {
    auto it = index_.find(column);
    return it == index_.end() ? T{} : cells_[it->second].second->Value();
  }
  const Schema& tableSchema() const { return schema_; }

  // Sets the local value only; false for an unknown column.
  bool SetLocal(const std::string& column, T value) {
    auto* cell = GetTableData(column);
    if (cell == nullptr) return false;
    cell->Set(std::move(value));
    return true;
  }

  // The column's current local value in a parameter set (writes never send a difference).
  virtual void AddCurrent(const std::string& column, ColumnParams& params) const {
    // CurrentValues, BuildNewRow and ReadExistingRow all add columns through here, so an override
    // changes the written form for each of them.
    params.Add(column, ToParam(Value(column)));
  }
  ColumnParams CurrentValues(const std::vector<std::string>& columns) const {
    ColumnParams p;
    for (const auto& c : columns) {
      // Unknown names are skipped silently, so the result can be empty even when the list was not.
      if (Has(c)) AddCurrent(c, p);
    }
    return p;
  }
  std::vector<std::string> Columns() const {
    std::vector<std::string> out;
    for (const auto& [c, v] : schema_) out.push_back(c);
    return out;
  }
  // An empty return means the value is accepted; otherwise the text says what the column holds.
  // This check belongs before SetCell, which converts without checking.
  std::string RefuseCell(const std::string& column, const CellValue& value) const override {
    if (!Has(column)) return PlayerTable::RefuseCell(column, value);
    const std::string name = tableName() + "." + column;
    if constexpr (std::is_same_v<T, std::string>) {
      if (!std::holds_alternative<std::string>(value)) return name + " holds a text";
    } else {
      const double* n = std::get_if<double>(&value);
      if (n == nullptr || !std::isfinite(*n)) return name + " holds a number";
      if constexpr (std::is_integral_v<T>) {
        // With T = int, 2.5 fails the truncation test and 3000000000 fails the upper limit of
        // 2147483647; 12.0 passes.
        if (*n != std::trunc(*n) || *n < static_cast<double>(std::numeric_limits<T>::min()) ||
            *n > static_cast<double>(std::numeric_limits<T>::max()))
          return name + " holds a whole number";
      } else if (std::fabs(*n) > static_cast<double>(std::numeric_limits<float>::max())) {
        // The limit is that of float even when T is double, because ToParam narrows floating
        // values to float before they are sent.
        return name + " holds a smaller number";
      }
    }
    return {};
  }
  // std::get throws if the variant holds the other kind, and the cast needs a number within T's
  // range; RefuseCell tests both.
  void SetCell(const std::string& column, const CellValue& value) override {
    if constexpr (std::is_same_v<T, std::string>) {
      SetLocal(column, std::get<std::string>(value));
    } else {
      SetLocal(column, static_cast<T>(std::get<double>(value)));
    }
  }
  ColumnParams StoredValues(const std::vector<std::string>& columns) const override { return CurrentValues(columns); }

  using PlayerTable::Operation;
  // A transaction row operation writing these columns' current values.
  backend::requests::TransactionOp Operation(const std::vector<std::string>& columns) const {
    return PlayerTable::Operation(CurrentValues(columns));
  }

  // Writes the column's current local value (no retry; a failure is logged and reported).
  bool UpData(const std::string& column, bool localOnly, std::function<void()> failCallBack = {}) {
    if (!Has(column)) {
      engine::Log::Warning("{} {} is not exist", logName_, column);
      return false;
    }
    // A local-only call still reports an unknown column as false, but queues nothing.
    if (localOnly) return true;
    QueueUpdate(CurrentValues({column}),
                [this, column, fail = std::move(failCallBack)](const backend::BackendResult& r) {
                  if (r.IsSuccess()) return;
                  if (fail) fail();
                  engine::Log::Warning("{} {} up failed", logName_, column);
                });
    // True means the write was queued; its outcome is known only later, through the failure
    // callback.
    return true;
  }
  // Sets the local value first, then writes it unless localOnly.
  bool UpData(const std::string& column, T value, bool localOnly, std::function<void()> failCallBack = {}) {
    if (!SetLocal(column, std::move(value))) {
      engine::Log::Warning("{} {} is not exist", logName_, column);
      return false;
    }
    return UpData(column, localOnly, std::move(failCallBack));
  }

 protected:
  FlatTable(DatabaseManager& db, std::string logName, std::string tableName, std::string readFailLog, Schema schema)
      : PlayerTable(db, std::move(tableName), std::move(readFailLog)), logName_(std::move(logName)) {
    SetSchema(std::move(schema));
  }

  // Tables whose columns come from a sheet replace the schema before each load.
  void SetSchema(Schema schema) {
    // A column present in both schemas keeps its cell, and with it the current value and
    // subscribers; its new default applies only at the next clear or load. Cells of dropped
    // columns are destroyed with the old vector, so pointers to them from GetTableData end here.
    schema_ = std::move(schema);
    std::vector<std::pair<std::string, std::unique_ptr<engine::Observable<T>>>> kept;
    std::unordered_map<std::string, size_t> index;
    for (auto& [column, def] : schema_) {
      std::unique_ptr<engine::Observable<T>> cell;
      if (auto it = index_.find(column); it != index_.end()) cell = std::move(cells_[it->second].second);
      // The cell is null for a new column, and also for a name listed twice, since its first entry
      // has already taken the old cell.
      if (!cell) cell = std::make_unique<engine::Observable<T>>(def);
      index.emplace(column, kept.size());
      kept.emplace_back(column, std::move(cell));
    }
    cells_ = std::move(kept);
    index_ = std::move(index);
  }

  // Override point for defaults that depend on more than the schema. newRow is true while a whole
  // row is being created and false when an existing row lacks the column.
  virtual T DefaultFor(const std::string& /*column*/, const T& schemaDefault, bool /*newRow*/) { return schemaDefault; }

  void ClearLocal() override {
    for (auto& [column, def] : schema_) SetLocal(column, def);
  }
  void BuildNewRow(ColumnParams& row) override {
    for (auto& [column, def] : schema_) {
      SetLocal(column, DefaultFor(column, def, true));
      AddCurrent(column, row);
    }
  }
  // Returns how many columns the row lacked and puts their defaults in `missing`, so the caller
  // can add them to the stored row. An Equipment row without MagicBook sets -1 locally, adds -1 to
  // `missing` and returns 1.
  int ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) override {
    int count = 0;
    for (auto& [column, def] : schema_) {
      if (!row.Has(column)) {
        SetLocal(column, DefaultFor(column, def, false));
        AddCurrent(column, missing);
        ++count;
        continue;
      }
      if (auto v = Parse(row[column])) {
        OnRead(column, *v);
      } else {
        // An unreadable value is neither counted nor added to `missing`: only the local cell falls
        // back to the default.
        engine::Log::Warning("{} {} has an unreadable value, using its default", tableName(), column);
        SetLocal(column, def);
      }
    }
    return count;
  }
  // Runs only for values that parsed; an override has to store the value itself or call this one.
  virtual void OnRead(const std::string& column, const T& value) { SetLocal(column, value); }

  static ColumnParams::Value ToParam(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<float>(v);
    } else {
      return static_cast<std::int64_t>(v);
    }
  }

  // Returns nullopt for a value that does not fit T, which the reader treats differently from an
  // absent column.
  static std::optional<T> Parse(const backend::JsonValue& cell) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (!cell["S"].IsString()) return std::nullopt;
      return cell["S"].AsString();
    } else {
      auto n = PackedText::ParseNumber(cell["N"].AsString());
      if (!n) return std::nullopt;
      if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(*n);
      } else {
        // Fractions are dropped toward zero before the range test: for int, 7.9 loads as 7, while
        // 3000000000 is unreadable.
        double t = std::trunc(*n);
        if (t < static_cast<double>(std::numeric_limits<T>::min()) ||
            t > static_cast<double>(std::numeric_limits<T>::max()))
          return std::nullopt;
        return static_cast<T>(t);
      }
    }
  }

 private:
  std::string logName_;
  Schema schema_;
  // Same order as schema_. Cells are held by pointer so that an observable keeps its address when
  // the vector is rebuilt.
  std::vector<std::pair<std::string, std::unique_ptr<engine::Observable<T>>>> cells_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace mageborn
