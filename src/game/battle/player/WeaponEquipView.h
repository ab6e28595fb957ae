#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// The equipped weapon's look: its sprite and a glow that grows with its grade.
class WeaponEquipView : public engine::Component {
 public:
  // Texture pixels per world unit of the weapon pictures held on the mage's hand bone.
  static constexpr float PixelsPerUnit = 160.f;

  WeaponEquipView(engine::SpriteRenderer& weaponSprite, engine::ParticleSystem& glow)
      : weaponSprite(&weaponSprite), glow(&glow) {}

  engine::SpriteRenderer* const weaponSprite;
  engine::ParticleSystem* const glow;

  void SetWeapon(int weaponId);

 protected:
  void Start() override;
};

}  // namespace mageborn
