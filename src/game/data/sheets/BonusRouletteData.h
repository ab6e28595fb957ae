#pragma once

#include <string>

namespace mageborn {

// One row of the "BonusRoulette" sheet; fields are the sheet's columns, in column order.
struct BonusRouletteData {
  int id = 0;
  int itemtype = 0;
  float prob = 0.0f;
  float min = 0.0f;
  float max = 0.0f;
};

}  // namespace mageborn
