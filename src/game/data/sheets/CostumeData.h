#pragma once

#include <string>

namespace mageborn {

// One row of the "Costume" sheet; fields are the sheet's columns, in column order.
struct CostumeData {
  int id = 0;
  std::string stringid;
  std::string name;
  std::string resource;
  int slotnum = 0;
  std::string description;
};

}  // namespace mageborn
