#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace mageborn::engine {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::Start() {
  restScale_ = transform().localScale();
  ApplyFeedback(true);
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  ++pressCount_;
  Pressed(e);
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  if (pressCount_ == 0) return;
  --pressCount_;
  Released(e);
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  hoverCount_ = 0;
  ApplyFeedback(true);
}

void Selectable::Update() { ApplyFeedback(false); }

void Selectable::ApplyFeedback(bool instant) {
  Color want = colors.normal;
  float scale = 1.0f;
  if (!IsInteractable()) {
    want = colors.disabled;
  } else if (isPressed()) {
    want = colors.pressed;
    scale = pressedScale;
  } else if (isHovered()) {
    want = colors.highlighted;
  }
  // Interface feedback runs on unscaled time so it still answers while the game is paused.
  const float t = instant || colors.fadeDuration <= 0 ? 1.0f : mathf::Clamp01(time().unscaledDeltaTime() / colors.fadeDuration);
  tintNow_ = Color::Lerp(tintNow_, want, t);
  scaleNow_ = mathf::Lerp(scaleNow_, scale, instant ? 1.0f : mathf::Clamp01(time().unscaledDeltaTime() * 30.0f));
  if (Graphic* g = graphic()) g->stateTint = tintNow_;
  if (pressedScale != 1.0f) transform().SetLocalScale(restScale_ * scaleNow_);
}

}  // namespace mageborn::engine
