/*
 * Reads a profile of table, column and value entries from JSON and applies it to the player's
 * tables. Load passes the file's text to Parse, which flattens it into a list of cells. Apply then
 * sets those cells in the database's tables and returns one operation per touched table for the
 * caller to use.
 */
#include "game/data/player/AccountProfile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/player/DatabaseManager.h"

namespace mageborn {

std::optional<AccountProfile> AccountProfile::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

std::optional<AccountProfile> AccountProfile::Parse(const std::string& text, std::string& error) {
  // The ordered variant keeps the entries in the order of the text, which is also the order in
  // which Apply sets the cells.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "needs an object of tables";
    return std::nullopt;
  }
  AccountProfile profile;
  for (const auto& [table, columns] : json.items()) {
    if (!columns.is_object()) {
      error = table + " needs an object of columns";
      return std::nullopt;
    }
    for (const auto& [column, value] : columns.items()) {
      // The 0.0 is only a start value: each accepted type overwrites it, with booleans stored as
      // 1.0 or 0.0. Null, arrays and objects are rejected.
      Cell cell{table, column, 0.0};
      if (value.is_number()) {
        cell.value = value.get<double>();
      } else if (value.is_boolean()) {
        cell.value = value.get<bool>() ? 1.0 : 0.0;
      } else if (value.is_string()) {
        cell.value = value.get<std::string>();
      } else {
        error = table + "." + column + " needs a number or a text";
        return std::nullopt;
      }
      profile.cells_.push_back(std::move(cell));
    }
  }
  return profile;
}

std::optional<std::vector<backend::requests::TransactionOp>> AccountProfile::Apply(DatabaseManager& db,
                                                                                   std::string& error) const {
  std::vector<PlayerTable*> tables = db.TablesInLoadOrder();
  auto find = [&tables](const std::string& name) -> PlayerTable* {
    for (PlayerTable* t : tables) {
      if (t->tableName() == name) return t;
    }
    return nullptr;
  };
  // Everything is checked before anything is set: a half-applied profile would be a player nobody asked for.
  for (const Cell& cell : cells_) {
    const PlayerTable* table = find(cell.table);
    if (table == nullptr) {
      error = "no table " + cell.table;
      return std::nullopt;
    }
    // An empty reason means the table accepts the value.
    if (std::string why = table->RefuseCell(cell.column, cell.value); !why.empty()) {
      error = std::move(why);
      return std::nullopt;
    }
  }
  // A vector rather than a map keeps tables in the order they are first touched. Cells A.x, B.y,
  // A.z give two entries: A with x and z, then B with y.
  std::vector<std::pair<PlayerTable*, std::vector<std::string>>> touched;
  for (const Cell& cell : cells_) {
    PlayerTable* table = find(cell.table);
    // No null check is needed, since the first pass found a table for each of these cells.
    table->SetCell(cell.column, cell.value);
    auto it = std::find_if(touched.begin(), touched.end(), [table](const auto& t) { return t.first == table; });
    if (it == touched.end()) it = touched.insert(touched.end(), {table, {}});
    it->second.push_back(cell.column);
  }
  std::vector<backend::requests::TransactionOp> ops;
  // Built only after all cells are set, so each operation covers every column the profile touched
  // in its table.
  for (const auto& [table, columns] : touched) ops.push_back(table->Operation(table->StoredValues(columns)));
  return ops;
}

}  // namespace mageborn
