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
  engine::SpriteRenderer* weaponSprite = nullptr;
  engine::ParticleSystem* glow = nullptr;

  void SetWeapon(int weaponId);

 protected:
  void Start() override;
};

}  // namespace mageborn
