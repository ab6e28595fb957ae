#pragma once

#include <string>

namespace mageborn {

// One row of the "LevelPass" sheet; fields are the sheet's columns, in column order.
struct LevelPassData {
  int id = 0;
  int group = 0;
  int unlocklevel = 0;
  int reward1 = 0;
  float reward1_value = 0.0f;
  int reward2 = 0;
  float reward2_value = 0.0f;
  std::string shopid;
};

}  // namespace mageborn
