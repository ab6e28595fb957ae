/*
 * Keeps a map of shared records, one per sheet column, and moves them between that map and the
 * packed text of the server row. A subclass supplies ExpectedColumns, whose entries name a column
 * and say how to make its default record and how to parse its text. BuildNewRow fills the map for
 * a new row and ReadExistingRow for a stored one. Find, RecordValues and Operation work from that
 * map, so they yield nothing for a column until it has been filled.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "backend/client/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/reactive/ObservableMap.h"
#include "game/data/player/PlayerTable.h"

namespace mageborn {

// A table with one packed-text column per row of a static sheet. The expected columns are taken
// from the sheet at each load, so a sheet that gained a row adds its column to existing players.
template <class Record>
class ItemTable : public PlayerTable {
 public:
  using RecordPtr = std::shared_ptr<Record>;

  engine::ObservableMap<std::string, RecordPtr>& TableDatas() { return datas_; }
  const engine::ObservableMap<std::string, RecordPtr>& TableDatas() const { return datas_; }
  // The map keeps ownership. SetCell and ClearLocal replace or drop records, so look the pointer
  // up again instead of storing it.
  Record* Find(const std::string& column) const {
    const RecordPtr* r = datas_.Find(column);
    return r == nullptr ? nullptr : r->get();
  }
  // Columns in sheet order.
  std::vector<std::string> Columns() const {
    std::vector<std::string> out;
    for (const auto& [column, record] : datas_.entries()) out.push_back(column);
    return out;
  }
  // Columns without a record are skipped, so the result can be empty even when columns were asked
  // for.
  ColumnParams RecordValues(const std::vector<std::string>& columns) const {
    ColumnParams p;
    for (const auto& c : columns) {
      if (const Record* r = Find(c)) p.Add(c, r->ConvertToString());
    }
    return p;
  }
  // A record is set from its packed text, as it is stored.
  std::string RefuseCell(const std::string& column, const CellValue& value) const override {
    if (!datas_.Contains(column)) return PlayerTable::RefuseCell(column, value);
    if (!std::holds_alternative<std::string>(value)) return tableName() + "." + column + " holds a packed text";
    return {};
  }
  void SetCell(const std::string& column, const CellValue& value) override {
    for (auto& e : ExpectedColumns()) {
      if (e.name != column) continue;
      // std::get throws when the value is not a string, so RefuseCell has to accept the value
      // first. A new record is stored here, and subscriptions to the old record's fields do not
      // carry over to it.
      datas_.Set(column, e.parse(std::get<std::string>(value)));
      return;
    }
  }
  ColumnParams StoredValues(const std::vector<std::string>& columns) const override { return RecordValues(columns); }

  using PlayerTable::Operation;
  backend::requests::TransactionOp Operation(const std::vector<std::string>& columns) const {
    return PlayerTable::Operation(RecordValues(columns));
  }

 protected:
  struct ExpectedColumn {
    std::string name;
    std::function<RecordPtr(bool firstCreation)> makeDefault;
    std::function<RecordPtr(std::string_view text)> parse;
  };

  using PlayerTable::PlayerTable;
  virtual std::vector<ExpectedColumn> ExpectedColumns() const = 0;

  void ClearLocal() override { datas_.Clear(); }
  void BuildNewRow(ColumnParams& row) override {
    for (auto& e : ExpectedColumns()) {
      // Passing true marks a first creation, which lets a subclass grant starting items.
      RecordPtr r = e.makeDefault(true);
      // The text is taken before the move on the next line, which leaves r empty.
      row.Add(e.name, r->ConvertToString());
      datas_.Set(e.name, std::move(r));
    }
  }
  int ReadExistingRow(const backend::JsonValue& row, ColumnParams& missing) override {
    int count = 0;
    for (auto& e : ExpectedColumns()) {
      if (datas_.Contains(e.name)) continue;  // several sheet rows may share one column
      if (row.Has(e.name)) {
        backend::JsonValue text = row[e.name]["S"];
        // A wrong type is only logged; parsing still goes ahead with what AsString gives.
        if (!text.IsString()) engine::Log::Warning("{} {} is not a text column", tableName(), e.name);
        datas_.Set(e.name, e.parse(text.AsString()));
        continue;
      }
      // Passing false means an existing player gets the plain default. It goes into both the map
      // and `missing`, so the caller can add the column to the stored row.
      RecordPtr r = e.makeDefault(false);
      missing.Add(e.name, r->ConvertToString());
      datas_.Set(e.name, std::move(r));
      ++count;
    }
    // The number of columns put into `missing`; 0 means the stored row already had them all.
    return count;
  }

 private:
  engine::ObservableMap<std::string, RecordPtr> datas_;
};

}  // namespace mageborn
