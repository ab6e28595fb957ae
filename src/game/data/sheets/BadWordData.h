#pragma once

#include <string>

namespace mageborn {

// One row of the "BadWord" sheet; fields are the sheet's columns, in column order.
struct BadWordData {
  int idx = 0;
  std::string text;
};

}  // namespace mageborn
