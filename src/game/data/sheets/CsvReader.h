#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/sheets/SheetError.h"

namespace mageborn {

struct CsvRecord {
  int row = 0;  // spreadsheet row number, the header being row 1
  std::vector<std::string> cells;
};

struct CsvTable {
  std::vector<std::string> header;
  std::vector<CsvRecord> records;
};

// RFC 4180 style: comma separated, cells in double quotes may hold commas, line breaks and doubled
// quotes; LF or CRLF line ends; a leading UTF-8 byte-order mark is ignored. Records whose cells are
// all empty are skipped (spreadsheets leave them at the end).
class CsvReader {
 public:
  // False with an error in `error` (file name left to the caller) when the text is malformed.
  static bool Parse(std::string_view text, CsvTable& out, SheetError& error);
};

}  // namespace mageborn
