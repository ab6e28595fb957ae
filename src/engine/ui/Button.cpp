/*
 * Turns presses into clicks: a press resets the repeat state, Update spends the held time on
 * repeats, and the release's click is dropped once a repeat has fired.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace mageborn::engine {

void Button::Pressed(const PointerEventData&) {
  holdTimer_ = 0;
  interval_ = repeatInterval;
  repeats_ = 0;
  onPointerDown.Emit();
}

void Button::Released(const PointerEventData&) { onPointerUp.Emit(); }

void Button::OnPointerClick(const PointerEventData&) {
  if (repeats_ > 0) return;  // the held repeats were the clicks
  Press();
}

void Button::Press() {
  if (IsInteractable()) onClick.Emit();
}

void Button::Update() {
  Selectable::Update();
  if (!repeatWhileHeld || !isPressed() || !IsInteractable()) return;
  holdTimer_ += time().unscaledDeltaTime();
  const float due = repeats_ == 0 ? repeatDelay : interval_;
  if (holdTimer_ + 1e-6f >= due) {
    holdTimer_ -= due;
    // The first repeat leaves the interval alone, so the default waits run 0.4, 0.1, 0.09, 0.081
    // seconds.
    if (repeats_ > 0) interval_ = std::max(minRepeatInterval, interval_ * repeatAcceleration);
    ++repeats_;
    onClick.Emit();
  }
}

}  // namespace mageborn::engine
