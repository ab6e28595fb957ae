#pragma once

#include <string>

namespace mageborn {

// One row of the "CostumeAbility" sheet; fields are the sheet's columns, in column order.
struct CostumeAbilityData {
  int id = 0;
  int abilitytype = 0;
  float abilityvalue = 0.0f;
  float prob = 0.0f;
  int grade = 0;
  std::string description;
};

}  // namespace mageborn
