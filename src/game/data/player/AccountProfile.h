#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "game/data/player/PlayerTable.h"

namespace mageborn {

class DatabaseManager;

// A designers' file of stored values (table name -> column -> value, in the tables' own names)
// put on the account before a run, so a late-game player can be tried at once.
class AccountProfile {
 public:
  struct Cell {
    std::string table;
    std::string column;
    PlayerTable::CellValue value;
  };

  static std::optional<AccountProfile> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<AccountProfile> Parse(const std::string& text, std::string& error);

  // Sets every value locally and gives the write that stores them, one row operation per table.
  // When a table, column or value does not fit, nothing is set and `error` names it.
  std::optional<std::vector<backend::requests::TransactionOp>> Apply(DatabaseManager& db, std::string& error) const;

  const std::vector<Cell>& cells() const { return cells_; }

 private:
  std::vector<Cell> cells_;
};

}  // namespace mageborn
