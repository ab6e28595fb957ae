#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace mageborn {

namespace engine {
class Collider2D;
}

// The trigger around a monster that hurts the player on contact, at most about once a second.
class EnemyHitObject : public engine::Component {
 public:
  // The trigger it rearms; null means the one on this object.
  explicit EnemyHitObject(engine::Collider2D& collider) : collider(&collider) {}

  engine::Collider2D* const collider;
  float damage = 10.0f;
  static constexpr float rearmTime = 1.0f;

 protected:
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  static engine::Routine RearmRoutine(EnemyHitObject* self);
  engine::RoutineHandle rearm_;
};

}  // namespace mageborn
