#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace mageborn {

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

// How a boss's strike zone looks: a pulsing warning, then the strike, during which alone it
// hurts, then gone.
class AlarmHitAnimation : public engine::Component {
 public:
  static constexpr double WarningSeconds = 1.0;
  static constexpr double StrikeSeconds = 0.3;

  // `zone` is the zone's look, `hitArea` the trigger that hurts.
  AlarmHitAnimation(engine::SpriteRenderer& zone, engine::Collider2D& hitArea) : zone(&zone), hitArea(&hitArea) {}

  engine::SpriteRenderer* const zone;
  engine::Collider2D* const hitArea;

  void Play();

 private:
  engine::Routine PlayRoutine();
  engine::RoutineHandle routine_;
};

}  // namespace mageborn
