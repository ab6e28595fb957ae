/*
 * Merges the answers to row writes into one record per column, and rebuilds from these the rows
 * still to be sent.
 */
#include "game/data/player/UnsavedWrites.h"

#include <nlohmann/json.hpp>

namespace mageborn {

bool UnsavedWrites::WorthRetrying(int status) {
  return status == 0 || status == 401 || status == 408 || status == 429 || status >= 500;
}

bool UnsavedWrites::Answer(std::uint64_t seq, const std::string& table, const std::string& inDate,
                           const std::string& columnsJson, bool pending) {
  // The false turns off exceptions: bad text gives a discarded value, which is no object, so
  // nothing changes.
  const nlohmann::json columns = nlohmann::json::parse(columnsJson, nullptr, false);
  if (!columns.is_object()) return false;
  const bool wasEmpty = Empty();
  auto& row = rows_[{table, inDate}];
  for (const auto& [name, value] : columns.items()) {
    Column& c = row[name];
    // Judged per column: if write 5 covered only column A, a late answer to write 4 still counts
    // for column B.
    if (seq < c.seq) continue;
    // The old mark is taken off before the new one is counted, so a column failing twice counts
    // once.
    if (c.pending) --pendingCount_;
    c.seq = seq;
    c.value = value.dump();
    c.pending = pending;
    if (c.pending) ++pendingCount_;
  }
  return wasEmpty != Empty();
}

std::vector<UnsavedWrites::Row> UnsavedWrites::Rows() const {
  std::vector<Row> out;
  for (const auto& [key, columns] : rows_) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, c] : columns) {
      if (c.pending) object[name] = nlohmann::json::parse(c.value);
    }
    if (!object.empty()) out.push_back({key.first, key.second, object.dump()});
  }
  return out;
}

}  // namespace mageborn
