#pragma once

#include <string>

namespace mageborn {

// One row of the "StageMap" sheet; fields are the sheet's columns, in column order.
struct StageMapData {
  int id = 0;
  int mappreset = 0;
  int spawnamountperplatform = 0;
  float spawndelay = 0.0f;
  int mapthema = 0;
  int monsterid1 = 0;
  int monsterid2 = 0;
  float magicstoneamount = 0.0f;
};

}  // namespace mageborn
