/*
 * Replays an effect each time its object is activated: particle systems restart, sprites grow and
 * fade from their remembered look, and after disableTime the object switches itself off.
 */
#include "game/battle/effects/ParticleEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace mageborn {

void ParticleEffect::Awake() {
  for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    // Kept once, before the animation overwrites scale and alpha; every frame is worked out from
    // these values, so replays don't shrink or fade the sprites further.
    flashes_.push_back({sprite, sprite->transform().localScale(), sprite->color});
  }
}

void ParticleEffect::OnEnable() {
  for (engine::ParticleSystem* particles : gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
    particles->Clear();
    particles->Play();
  }
  StartRoutine(DisableAfter(this));
}

engine::Routine ParticleEffect::DisableAfter(ParticleEffect* self) {
  float elapsed = 0.0f;
  while (elapsed < self->disableTime) {
    const float t = std::min(1.0f, elapsed / self->disableTime);
    // Halfway through, the scale is 0.6 + 0.4 * 0.75 = 0.9; at t = 0.75 the alpha is half.
    const float grow = self->popScaleFrom + (1.0f - self->popScaleFrom) * (1.0f - (1.0f - t) * (1.0f - t));
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    for (const Flash& flash : self->flashes_) {
      flash.sprite->transform().SetLocalScale(flash.scale * grow);
      flash.sprite->color = flash.color.WithAlpha(flash.color.a * alpha);
    }
    co_await engine::NextFrame();
    elapsed += self->time().deltaTime();
  }
  self->gameObject().SetActive(false);
}

}  // namespace mageborn
