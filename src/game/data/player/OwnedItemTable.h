#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/player/ItemTable.h"

namespace mageborn {

// Weapons and magic books: owned flag, level and copies per sheet row. The first sheet row is
// the starting item, owned once by a new player.
template <class Record, class Row>
class OwnedItemTable : public ItemTable<Record> {
 public:
  using typename ItemTable<Record>::RecordPtr;

  // Local only: a draw or a reward adds copies (and ownership).
  void UpData(const Row& row, int addNum) {
    Record* r = this->Find(row.stringid);
    if (r == nullptr) return;
    if (r->hasItem.Value() == 0) r->hasItem.Set(1);
    r->amount.Set(r->amount.Value() + addNum);
  }
  int GetCurrentCount(const std::string& stringid) const {
    const Record* r = this->Find(stringid);
    return r == nullptr ? 0 : r->amount.Value();
  }
  // level × addValue + baseValue; level -1 takes the record's own level.
  float GetEffectValue(const std::string& stringid, float baseValue, float addValue, int level = -1) const {
    if (level == -1) {
      const Record* r = this->Find(stringid);
      level = r == nullptr ? 0 : r->level.Value();
    }
    return static_cast<float>(level) * addValue + baseValue;
  }
  float GetLevelUpPrice(const std::string& stringid) const {
    const Record* r = this->Find(stringid);
    if (r == nullptr) return 0.f;
    return static_cast<float>(std::pow(r->level.Value() + 1.0, r->idx * 0.015 + priceExponent_));
  }

  // One column; a failure offers the common retry popup, whose confirm sends it again.
  void SyncToServerEach(const std::string& stringid) {
    Send(this->RecordValues({stringid}), [this, stringid] { SyncToServerEach(stringid); });
  }
  // Every record whose sheet id is listed (all without a list), in sheet order, in one update.
  void SyncToServerAll(const std::optional<std::vector<int>>& ids = std::nullopt) {
    std::vector<std::string> columns;
    for (const auto& [column, record] : this->TableDatas().entries()) {
      if (!ids || std::find(ids->begin(), ids->end(), record->idx) != ids->end()) columns.push_back(column);
    }
    ColumnParams p = this->RecordValues(columns);
    if (!p.Empty()) Send(p, [this, ids] { SyncToServerAll(ids); });
  }

 protected:
  OwnedItemTable(DatabaseManager& db, std::string tableName, std::string readFailLog, double priceExponent,
                 bool ownsFirstRow)
      : ItemTable<Record>(db, std::move(tableName), std::move(readFailLog)),
        priceExponent_(priceExponent),
        ownsFirstRow_(ownsFirstRow) {}

  std::vector<typename ItemTable<Record>::ExpectedColumn> ColumnsOf(const std::vector<Row>& rows) const {
    std::vector<typename ItemTable<Record>::ExpectedColumn> out;
    for (size_t i = 0; i < rows.size(); ++i) {
      const int id = rows[i].id;
      // Only a new player gets the starting item; a column added later is never owned.
      const bool starting = i == 0 && ownsFirstRow_;
      out.push_back({rows[i].stringid,
                     [id, starting](bool firstCreation) {
                       RecordPtr r = Record::Parse("", id);
                       if (firstCreation && starting) {
                         r->hasItem.Set(1);
                         r->amount.Set(1);
                       }
                       return r;
                     },
                     [id](std::string_view text) { return Record::Parse(text, id); }});
    }
    return out;
  }

 private:
  void Send(const ColumnParams& p, std::function<void()> retry) {
    this->QueueUpdate(p, [this, retry = std::move(retry)](const backend::BackendResult& r) {
      if (!r.IsSuccess()) this->ShowCommonErrorPopup(r, retry);
    });
  }
  double priceExponent_;
  bool ownsFirstRow_;
};

}  // namespace mageborn
