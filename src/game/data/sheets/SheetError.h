#pragma once

#include <string>

namespace mageborn {

// One data problem, located the way a designer finds it in a spreadsheet.
struct SheetError {
  std::string file;    // e.g. "StageMap.csv" or "StageMap/3.json"
  int row = 0;         // spreadsheet row (header = 1); 0 when the problem concerns the whole file
  std::string column;  // column name; empty when the problem concerns a whole row or file
  std::string message;

  std::string ToString() const;
};

}  // namespace mageborn
