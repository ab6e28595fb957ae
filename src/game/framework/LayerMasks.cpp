/*
 * Looks a layer's number up by its name in a fixed table of the header's constants.
 */
#include "game/framework/LayerMasks.h"

#include <array>
#include <utility>

namespace mageborn {

int LayerMasks::NameToLayer(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, int>, 8> kLayers = {{
      {Player, PlayerLayer},
      {Enemy, EnemyLayer},
      {Platform, PlatformLayer},
      {EnemyWall, EnemyWallLayer},
      {DropItem, DropItemLayer},
      {DropItemSpawned, DropItemSpawnedLayer},
      {Pet, PetLayer},
      {DefenseWall, DefenseWallLayer},
  }};
  for (const auto& [n, layer] : kLayers) {
    if (n == name) return layer;
  }
  // The match is exact and case-sensitive; -1 is no valid shift count, so check it before building
  // a mask.
  return -1;
}

}  // namespace mageborn
