#pragma once

#include <string>

namespace mageborn {

// One row of the "MagicBook" sheet; fields are the sheet's columns, in column order.
struct MagicBookData {
  int id = 0;
  std::string stringid;
  std::string name;
  int grade = 0;
  int requireupgrade = 0;
  float upgradepricefactor = 0.0f;
  int maxlevel = 0;
  int magicbookeffectid = 0;
  bool gachaitem = false;
  float gachalv1 = 0.0f;
  float gachalv2 = 0.0f;
  float gachalv3 = 0.0f;
  float gachalv4 = 0.0f;
  float gachalv5 = 0.0f;
  int collectionabiltype = 0;
  int collectionabiltmaxlevel = 0;
  float collectionvalue = 0.0f;
};

}  // namespace mageborn
