#pragma once

#include <string>
#include <vector>

namespace mageborn {

// One row of the "BossTable" sheet; fields are the sheet's columns, in column order.
struct BossTableData {
  int id = 0;
  std::string stringid;
  std::string name;
  std::string title;
  std::string description;
  float hp = 0.0f;
  float rewardminhp = 0.0f;
  float rewardmaxhp = 0.0f;
  float attackpowermin = 0.0f;
  float attackpowermax = 0.0f;
  bool islock = false;
  std::vector<float> rewardtypes;
  std::vector<float> rewardmaxvalues;
};

}  // namespace mageborn
