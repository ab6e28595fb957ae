#pragma once

#include <string>
#include <vector>

namespace mageborn {

// A loaded sheet: its rows in spreadsheet order, which several screens rely on.
template <class Row>
struct Sheet {
  std::string SheetName;
  std::vector<Row> dataArray;
  // Spreadsheet row of each entry of dataArray (the header is row 1), for data-check messages.
  std::vector<int> rowNumbers;
};

}  // namespace mageborn
