#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mageborn::backend {

// A player's own stored rows as a score check reads them: one row per table (the first, oldest,
// when a player holds several), its number, text and number-list columns by name.
class PlayerRows {
 public:
  // (table, typed row JSON) pairs, oldest first.
  explicit PlayerRows(const std::vector<std::pair<std::string, std::string>>& rows);

  // The stored number of a column, or nothing when the table, the row or the column is missing
  // or the value is not a number.
  std::optional<double> Number(const std::string& table, const std::string& column) const;
  // The same for a text column.
  std::optional<std::string> Text(const std::string& table, const std::string& column) const;
  // The same for a list column; nothing unless every entry is a number.
  std::optional<std::vector<double>> Numbers(const std::string& table, const std::string& column) const;
  bool HasTable(const std::string& table) const { return tables_.contains(table); }

 private:
  struct Columns {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<double>> lists;
  };
  std::map<std::string, Columns> tables_;
};

}  // namespace mageborn::backend
