#pragma once

#include <string>

namespace mageborn {

// One row of the "StatusSetting" sheet; fields are the sheet's columns, in column order.
struct StatusSettingData {
  std::string key;
  std::string description;
  int statuswhere = 0;
  int maxlv = 0;
  bool active = false;
  bool ispercent = false;
  float basevalue = 0.0f;
  float addvalue = 0.0f;
  std::string destable;
  int statustype = 0;
};

}  // namespace mageborn
