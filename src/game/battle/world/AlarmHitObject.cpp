#include "game/battle/world/AlarmHitObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/player/PlayerStatusController.h"

namespace mageborn {

void AlarmHitObject::AttackStart() {
  gameObject().SetActive(true);
  if (playAttackAnimation) playAttackAnimation();
}

void AlarmHitObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name() != "Player") return;
  // Null: no mage in a field built without one, or once it is gone.
  if (PlayerStatusController* status = PlayerStatusController::InstanceOrNull()) status->UpdateHp(-damage);
}

}  // namespace mageborn
