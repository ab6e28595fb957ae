/*
 * Turns pointer presses and hovers into a tint and a scale that ease toward the look of the
 * current state. The handlers just keep counts; Update reads them through ApplyFeedback, which
 * picks a target, steps tintNow_ and scaleNow_ toward it and writes both out. Start records the
 * rest scale first, because the drawn scale is a multiple of it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  const auto& graphics = RectTransform::PartsOf(gameObject()).graphics;
  return graphics.empty() ? GetComponent<Graphic>() : graphics.front();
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
  // A press refused while not interactable was never counted, so its release is dropped here.
  if (pressCount_ == 0) return;
  --pressCount_;
  Released(e);
}

void Selectable::OnDisable() {
  // A leftover count would bring the widget back looking pressed or hovered.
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
  // Interface feedback runs on unscaled time so it still answers while the game is paused, and
  // moves at a steady rate so it arrives within fadeDuration.
  const float dt = time().unscaledDeltaTime();
  const bool snap = instant || colors.fadeDuration <= 0;
  const float step = snap ? 1.0f : dt / colors.fadeDuration;
  tintNow_ = {mathf::MoveTowards(tintNow_.r, want.r, step), mathf::MoveTowards(tintNow_.g, want.g, step),
              mathf::MoveTowards(tintNow_.b, want.b, step), mathf::MoveTowards(tintNow_.a, want.a, step)};
  // The scale's whole trip is 1 - pressedScale, so it keeps pace with the tint: at 0.95, 0.08 s
  // and a 0.016 s frame, it moves 0.01 of 0.05.
  scaleNow_ = snap ? scale : mathf::MoveTowards(scaleNow_, scale, dt / colors.fadeDuration * (1 - pressedScale));
  if (Graphic* g = graphic()) g->stateTint = tintNow_;
  if (pressedScale != 1.0f) transform().SetLocalScale(restScale_ * scaleNow_);
}

}  // namespace mageborn::engine
