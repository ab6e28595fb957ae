#pragma once

#include <string>

namespace mageborn {

// One row of the "PetTable" sheet; fields are the sheet's columns, in column order.
struct PetTableData {
  int id = 0;
  std::string stringid;
  std::string name;
  int price = 0;
  float time = 0.0f;
  float movespeed = 0.0f;
  int hastype1 = 0;
  float hasvalue1 = 0.0f;
  int hastype2 = 0;
  float hasvalue2 = 0.0f;
  int petgettype = 0;
};

}  // namespace mageborn
