#include "game/battle/world/EnemyHitObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/player/PlayerStatusController.h"

namespace mageborn {

void EnemyHitObject::OnEnable() {
  if (collider != nullptr) collider->SetEnabled(true);
}

void EnemyHitObject::OnTriggerEnter2D(engine::Collider2D& other) {
  // A harmless monster neither hurts nor flinches the player.
  if (other.gameObject().name() != "Player" || damage <= 0.0f) return;
  if (!IsRoutineRunning(rearm_)) rearm_ = StartRoutine(RearmRoutine(this));
  // Null: no mage in a field built without one, or once it is gone.
  if (PlayerStatusController* status = PlayerStatusController::InstanceOrNull()) status->UpdateHp(-damage);
}

engine::Routine EnemyHitObject::RearmRoutine(EnemyHitObject* self) {
  if (self->collider != nullptr) self->collider->SetEnabled(false);
  co_await engine::Wait(rearmTime);
  if (self->collider != nullptr) self->collider->SetEnabled(true);
}

}  // namespace mageborn
