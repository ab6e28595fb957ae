/*
 * Each activation restarts the particle systems found under the object, then a routine deactivates
 * it after disableTime.
 */
#include "game/battle/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace mageborn {

void ParticleEffect::OnEnable() {
  for (engine::ParticleSystem* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    // Drops particles left over from the previous use before replaying.
    particles->Clear();
    particles->Play();
  }
  StartRoutine(DisableAfter(this));
}

engine::Routine ParticleEffect::DisableAfter(ParticleEffect* self) {
  co_await engine::Wait(self->disableTime);
  self->gameObject().SetActive(false);
}

}  // namespace mageborn
