#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mageborn::backend {

// A player's own stored rows as a score check reads them: one row per table (the first, oldest,
// when a player holds several), numbers by column.
class PlayerRows {
 public:
  // (table, typed row JSON) pairs, oldest first.
  explicit PlayerRows(const std::vector<std::pair<std::string, std::string>>& rows);

  // The stored number of a column, or nothing when the table, the row or the column is missing
  // or the value is not a number.
  std::optional<double> Number(const std::string& table, const std::string& column) const;

 private:
  std::map<std::string, std::map<std::string, double>> numbers_;
};

}  // namespace mageborn::backend
