#pragma once

namespace mageborn {

// Names the field's physics layers and sets which of them meet: monsters walk through each
// other and through the player (they hurt through their hit trigger instead), turning walls
// stop only monsters, a flying drop meets only platforms and a landed one only its collectors.
class FieldLayers {
 public:
  static constexpr int PortalLayer = 16;
  static constexpr int EnemyHitLayer = 17;

  // Idempotent; the field scene and the tests call it before building anything.
  static void Configure();
};

}  // namespace mageborn
