#pragma once

#include <string>
#include <vector>

namespace mageborn {

// One row of the "InAppPurchase" sheet; fields are the sheet's columns, in column order.
struct InAppPurchaseData {
  int id = 0;
  std::string productid;
  bool issubscribeitem = false;
  std::string title;
  std::string description;
  std::vector<int> rewardtypes;
  std::vector<int> rewardvalues;
  int buytype = 0;
  int price = 0;
  int shopcategory = 0;
  int grade = 0;
  std::string bonusratio;
};

}  // namespace mageborn
