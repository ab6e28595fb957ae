#pragma once

#include <string_view>

namespace mageborn {

// The physics layers the field uses, by name and by number. The numbers are fixed here and
// given their names in the physics settings by RegisterLayerNames, so masks built from them
// agree with what the colliders are put on.
struct LayerMasks {
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Enemy = "Enemy";
  static constexpr std::string_view Platform = "Platform";
  static constexpr std::string_view EnemyWall = "EnemyWall";
  static constexpr std::string_view DropItem = "DropItem";
  static constexpr std::string_view DropItemSpawned = "DropItemSpawned";
  static constexpr std::string_view Pet = "Pet";
  static constexpr std::string_view DefenseWall = "DefenseWall";

  static constexpr int PlayerLayer = 8;
  static constexpr int EnemyLayer = 9;
  static constexpr int PlatformLayer = 10;
  static constexpr int EnemyWallLayer = 11;
  static constexpr int DropItemLayer = 12;
  static constexpr int DropItemSpawnedLayer = 13;
  static constexpr int PetLayer = 14;
  static constexpr int DefenseWallLayer = 15;

  // Masks (one bit per layer) for queries; the plain numbers are what objects are put on.
  static constexpr int EnemyLayerMask = 1 << EnemyLayer;
  static constexpr int PlatformLayerMask_Ray = 1 << PlatformLayer;
  static constexpr int PlatformLayerMask = PlatformLayer;
  static constexpr int EnemyWallLayerMask = 1 << EnemyWallLayer;
  static constexpr int DropItemLayerMask = DropItemLayer;
  static constexpr int DropItemSpawnedLayerMask = DropItemSpawnedLayer;

  // The layer number of a name above, or -1.
  static int NameToLayer(std::string_view name);
};

}  // namespace mageborn
