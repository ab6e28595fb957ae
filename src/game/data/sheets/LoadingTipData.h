#pragma once

#include <string>

namespace mageborn {

// One row of the "LoadingTip" sheet; fields are the sheet's columns, in column order.
struct LoadingTipData {
  int id = 0;
  std::string description;
};

}  // namespace mageborn
