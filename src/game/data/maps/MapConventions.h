#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/maps/TiledMap.h"

namespace mageborn {

// What docs/maps.md requires of each kind of map file. Each check returns one text per problem
// (empty when the file is fine), naming the layer or object concerned.
class MapConventions {
 public:
  static std::vector<std::string> CheckStageMap(const TiledMap& map);
  // mode: "BonusDefense", "SingleRaid" or "InfiniteTower".
  static std::vector<std::string> CheckContentsMap(const TiledMap& map, const std::string& mode);
  static std::vector<std::string> CheckThema(std::string_view json);
};

}  // namespace mageborn
