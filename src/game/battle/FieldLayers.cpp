/*
 * Gives the field's physics layers their names, then fills the table of which layers collide. The
 * local helper closes one layer to all 32, then opens just the partners listed for it. A pair is
 * shared by both layers, so two layers that each get a call must list each other to stay open.
 */
#include "game/battle/FieldLayers.h"

#include "engine/physics/PhysicsSettings.h"
#include "game/framework/LayerMasks.h"

namespace mageborn {

void FieldLayers::Configure() {
  auto& settings = engine::PhysicsSettings::Global();
  settings.SetLayerName(LayerMasks::PlayerLayer, std::string(LayerMasks::Player));
  settings.SetLayerName(LayerMasks::EnemyLayer, std::string(LayerMasks::Enemy));
  settings.SetLayerName(LayerMasks::PlatformLayer, std::string(LayerMasks::Platform));
  settings.SetLayerName(LayerMasks::EnemyWallLayer, std::string(LayerMasks::EnemyWall));
  settings.SetLayerName(LayerMasks::DropItemLayer, std::string(LayerMasks::DropItem));
  settings.SetLayerName(LayerMasks::DropItemSpawnedLayer, std::string(LayerMasks::DropItemSpawned));
  settings.SetLayerName(LayerMasks::PetLayer, std::string(LayerMasks::Pet));
  settings.SetLayerName(LayerMasks::DefenseWallLayer, std::string(LayerMasks::DefenseWall));
  settings.SetLayerName(PortalLayer, "Portal");
  settings.SetLayerName(EnemyHitLayer, "EnemyHit");

  constexpr int kLayers = 32;
  auto only = [&](int layer, std::initializer_list<int> partners) {
    for (int other = 0; other < kLayers; ++other) settings.IgnoreLayerCollision(layer, other, true);
    for (int partner : partners) settings.IgnoreLayerCollision(layer, partner, false);
  };
  // Order matters: each call rewrites its layer's whole row, so later rows win on shared pairs.
  only(LayerMasks::EnemyLayer,
       {LayerMasks::PlatformLayer, LayerMasks::EnemyWallLayer, LayerMasks::DefenseWallLayer, 0});
  // Clearing this row also closes the pair the enemy call just opened, so enemies are listed again
  // here.
  only(LayerMasks::DefenseWallLayer, {LayerMasks::EnemyLayer});
  only(LayerMasks::EnemyWallLayer, {LayerMasks::EnemyLayer});
  only(EnemyHitLayer, {LayerMasks::PlayerLayer});
  only(PortalLayer, {LayerMasks::PlayerLayer});
  only(LayerMasks::DropItemSpawnedLayer, {LayerMasks::PlatformLayer});
  only(LayerMasks::DropItemLayer, {LayerMasks::PlayerLayer, LayerMasks::PetLayer});
  // The drop layer is repeated because clearing the pet's row undoes the pair opened one call
  // earlier.
  only(LayerMasks::PetLayer, {LayerMasks::DropItemLayer, LayerMasks::PlatformLayer});
  // The player gets no row of its own: a pair no call here touches, such as player and platform,
  // keeps its earlier setting.
  settings.IgnoreLayerCollision(LayerMasks::PlayerLayer, LayerMasks::PlayerLayer, true);
}

}  // namespace mageborn
