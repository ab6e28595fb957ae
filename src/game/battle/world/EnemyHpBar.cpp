/*
 * Draws a monster's health by scaling two sprites sideways. UpdateGauge sets green to the new
 * share at once and starts a routine that brings grey after it. Both are measured against the
 * green sprite's scale as Awake found it, so a fill of 1 means that original width.
 */
#include "game/battle/world/EnemyHpBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace mageborn {

void EnemyHpBar::Awake() {
  if (greenRenderer != nullptr) {
    originYScale = greenRenderer->transform().localScale().y;
    originXScale = greenRenderer->transform().localScale().x;
  }
}

void EnemyHpBar::OnEnable() {
  // Both bars start full again, since a reused one still has the scales of its last fight.
  SetScale(greenRenderer, 1.0f);
  SetScale(greyRenderer, 1.0f);
  // Bars of overlapping monsters must not interleave, so each takes its own band of orders.
  const int r = random().Range(0, 20);
  if (frameRenderer != nullptr) frameRenderer->sortingOrder = minOrderInLayer + r;
  if (backRenderer != nullptr) backRenderer->sortingOrder = minOrderInLayer + 1 + r;
  if (greyRenderer != nullptr) greyRenderer->sortingOrder = minOrderInLayer + 2 + r;
  if (greenRenderer != nullptr) greenRenderer->sortingOrder = minOrderInLayer + 3 + r;
}

void EnemyHpBar::SetScale(engine::SpriteRenderer* bar, float fill) {
  if (bar == nullptr) return;
  bar->transform().SetLocalScale({originXScale * fill, originYScale});
}

float EnemyHpBar::Fill(engine::SpriteRenderer* bar) const {
  if (bar == nullptr || originXScale == 0) return 0.0f;
  return bar->transform().localScale().x / originXScale;
}

float EnemyHpBar::greenScale() const { return Fill(greenRenderer); }
float EnemyHpBar::greyScale() const { return Fill(greyRenderer); }

void EnemyHpBar::UpdateGauge(float current, float max) {
  if (max == 0) return;
  // 30 of 120 gives 0.25; hit points below zero are drawn as an empty bar.
  SetScale(greenRenderer, std::max(0.0f, current / max));
  // The old follow routine ends first, and the new one starts from wherever grey stands now.
  StopRoutine(greyRoutine_);
  if (gameObject().activeInHierarchy()) greyRoutine_ = StartRoutine(GreyRoutine(this));
}

void EnemyHpBar::SetHardIcon(bool show) {
  if (hardIcon != nullptr) hardIcon->SetActive(show);
}

engine::Routine EnemyHpBar::GreyRoutine(EnemyHpBar* self) {
  const float from = self->greyScale();
  float elapsed = 0.0f;
  while (elapsed < decreaseTime) {
    co_await engine::NextFrame();
    elapsed += self->time().deltaTime();
    // Falling from 1.0 to 0.5, grey stands at 0.75 after 0.25 s.
    const float t = std::min(1.0f, elapsed / decreaseTime);
    self->SetScale(self->greyRenderer, from + (self->greenScale() - from) * t);
  }
  self->SetScale(self->greyRenderer, self->greenScale());
}

}  // namespace mageborn
