#pragma once

#include <string>
#include <vector>

#include "game/data/sheets/CsvReader.h"
#include "game/data/sheets/Sheet.h"
#include "game/data/sheets/SheetError.h"

namespace mageborn {

// Turns a parsed CSV table into typed rows of one row type. Every column of the row type must be
// in the header (any order), no other column may be, and every cell must hold its column's type.
// Problems are appended to `errors`; the result is complete only when none were added.
class SheetReader {
 public:
  template <class Row>
  static Sheet<Row> Read(const std::string& sheetName, const CsvTable& table, std::vector<SheetError>& errors);

  // Column names of a row type, in column order (used to write fixture and template files).
  template <class Row>
  static std::vector<std::string> ColumnNames();
};

}  // namespace mageborn
