#pragma once

#include <string>

namespace mageborn {

// One row of the "WeaponEffect" sheet; fields are the sheet's columns, in column order.
struct WeaponEffectData {
  int id = 0;
  std::string description;
  int equipeffecttype1 = 0;
  float equipeffectbase1 = 0.0f;
  float equipeffectvalue1 = 0.0f;
  int equipeffecttype2 = 0;
  float equipeffectbase2 = 0.0f;
  float equipeffectvalue2 = 0.0f;
  int haseffecttype1 = 0;
  float haseffectbase1 = 0.0f;
  float haseffectvalue1 = 0.0f;
  int haseffecttype2 = 0;
  float haseffectbase2 = 0.0f;
  float haseffectvalue2 = 0.0f;
};

}  // namespace mageborn
