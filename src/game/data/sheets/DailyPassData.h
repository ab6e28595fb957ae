#pragma once

#include <string>

namespace mageborn {

// One row of the "DailyPass" sheet; fields are the sheet's columns, in column order.
struct DailyPassData {
  int id = 0;
  int unlockamount = 0;
  int reward1 = 0;
  float reward1_value = 0.0f;
  int reward2 = 0;
  float reward2_value = 0.0f;
};

}  // namespace mageborn
