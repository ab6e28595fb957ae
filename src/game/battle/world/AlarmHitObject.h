#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Collider2D;
}

// A strike zone of the raid boss: shown with a warning, hurts the player who is inside.
class AlarmHitObject : public engine::Component {
 public:
  float damage = 10.0f;
  // Played each time the zone starts; set by the boss's template.
  std::function<void()> playAttackAnimation;

  void SetDamage(float value) { damage = value; }
  void AttackStart();

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace mageborn
