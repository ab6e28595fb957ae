#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Collider2D;
}

// A strike zone of the raid boss: shown with a warning, hurts the player who is inside.
class AlarmHitObject : public engine::Component {
 public:
  // `playAttackAnimation` is played each time the zone starts.
  explicit AlarmHitObject(std::function<void()> playAttackAnimation)
      : playAttackAnimation(std::move(playAttackAnimation)) {}

  float damage = 10.0f;
  const std::function<void()> playAttackAnimation;

  void SetDamage(float value) { damage = value; }
  void AttackStart();

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace mageborn
