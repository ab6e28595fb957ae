#pragma once

#include <string>

namespace mageborn {

// One row of the "TowerTable" sheet; fields are the sheet's columns, in column order.
struct TowerTableData {
  int id = 0;
  std::string materialtype;
  int rewardtype = 0;
  int rewardvalue = 0;
  int spawnnum = 0;
  float hp = 0.0f;
  float attackpower = 0.0f;
  float movespeed = 0.0f;
  float knockbackpower = 0.0f;
};

}  // namespace mageborn
