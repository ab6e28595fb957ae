/*
 * Runs a strike zone through a coroutine that switches the hit collider on for the strike alone
 * and then deactivates the whole object. Play stops an earlier run first, so two never drive the
 * same zone.
 */
#include "game/modes/AlarmHitAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace mageborn {

void AlarmHitAnimation::Play() {
  StopRoutine(routine_);
  routine_ = StartRoutine(PlayRoutine());
}

engine::Routine AlarmHitAnimation::PlayRoutine() {
  hitArea->SetEnabled(false);
  double t = 0;
  // The sine is mapped to 0..1 first, so alpha swings between 0.2 and 0.35, nearly three times a
  // second.
  while (t < WarningSeconds) {
    // Faint and pulsing: where it will land, not yet dangerous.
    zone->color = {1.0f, 0.25f, 0.2f, 0.2f + 0.15f * static_cast<float>(std::sin(t * 18.0) * 0.5 + 0.5)};
    co_await engine::NextFrame();
    t += time().deltaTime();
  }
  zone->color = {1.0f, 0.85f, 0.5f, 0.85f};
  hitArea->SetEnabled(true);
  co_await engine::Wait(StrikeSeconds);
  hitArea->SetEnabled(false);
  gameObject().SetActive(false);
}

}  // namespace mageborn
