/*
 * Dresses a pooled number with its text, font and colour, then lifts and fades it until it
 * switches itself off. Activation starts the motion, and the start position is read one frame
 * later, so the number must be placed by then.
 */
#include "game/battle/effects/DamageText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "game/framework/Utils.h"

namespace mageborn {

void DamageText::Initialize(float damage, bool isCritical, DamTextType type) {
  if (damageText == nullptr) return;
  // The style is copied whole, so the colour has to follow it. A critical Green or Red number
  // keeps the critical font but not the critical colour.
  damageText->style = isCritical ? ciriticalfont : normalfont;
  switch (type) {
    // Critical hits on monsters read orange, as the art asks.
    case DamTextType::Normal:
      damageText->style.color = isCritical ? criticalColor : whiteGradient;
      break;
    case DamTextType::Green:
      damageText->style.color = greenGradient;
      break;
    case DamTextType::Red:
      damageText->style.color = redGradient;
      break;
  }
  damageText->text = Utils::ConvertBigFloat(damage);
  damageText->alpha = 1.0f;
  if (criticalIcon != nullptr) criticalIcon->gameObject().SetActive(isCritical);
}

void DamageText::OnEnable() { StartRoutine(Animate(this)); }

engine::Routine DamageText::Animate(DamageText* self) {
  // One frame so the spawner has placed the number.
  co_await engine::NextFrame();
  const engine::Vec2 start = self->transform().position();
  float elapsed = 0.0f;
  while (elapsed < self->disableTime) {
    elapsed += self->time().deltaTime();
    const float t = std::min(1.0f, elapsed / self->disableTime);
    // Fast at first, then slowing: at t = 0.5 the number has covered 0.75 of the 0.6 rise, or
    // 0.45.
    self->transform().SetPosition({start.x, start.y + self->riseDistance * (1.0f - (1.0f - t) * (1.0f - t))});
    if (self->damageText != nullptr)
      self->damageText->alpha = t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f);
    co_await engine::NextFrame();
  }
  self->gameObject().SetActive(false);
}

}  // namespace mageborn
