#pragma once

#include <string>

namespace mageborn {

// One row of the "DailyMission" sheet; fields are the sheet's columns, in column order.
struct DailyMissionData {
  int id = 0;
  std::string stringid;
  std::string title;
  int rewardrequire = 0;
  int rewardtype = 0;
  int rewardvalue = 0;
};

}  // namespace mageborn
