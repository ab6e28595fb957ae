/*
 * Maps a pointer position along a track to a value, and a value back to the anchors of a fill and
 * a handle. Presses and drags both go through FollowPointer to Set, which clamps, stores, redraws
 * and then notifies, so listeners see the finished state. The limits may run backwards, with
 * minValue above maxValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Holds for reversed limits too: from 10 down to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
  return mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because the limits or direction may have changed.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Emit(v);
}

void Slider::Start() {
  Selectable::Start();
  UpdateVisuals();
}

void Slider::Pressed(const PointerEventData& e) { FollowPointer(e.position); }

void Slider::OnDrag(const PointerEventData& e) {
  // Drags do not pass through the base's press check, so they need their own.
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::FollowPointer(Vec2 p) {
  // Measure along the fill's parent when there is one (the track less its end caps).
  const RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
  if (area == nullptr) area = GetComponent<RectTransform>();
  if (area == nullptr) return;
  // The drawn rect includes scales such as the press shrink, matching what the player sees.
  const Rect r = area->drawnRect();
  float t = 0;
  switch (direction) {
    case Direction::LeftToRight:
      t = r.width > 0 ? (p.x - r.x) / r.width : 0;
      break;
    case Direction::RightToLeft:
      t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0;
      break;
    case Direction::BottomToTop:
      t = r.height > 0 ? (p.y - r.y) / r.height : 0;
      break;
    case Direction::TopToBottom:
      t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0;
      break;
  }
  SetValue(mathf::Lerp(minValue, maxValue, mathf::Clamp01(t)));
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  auto setAxis = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (RectTransform* fill = fillRect.get()) {
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis is
    // untouched.
    setAxis(fill->anchorMin, reversed ? 1 - t : 0);
    setAxis(fill->anchorMax, reversed ? 1 : t);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    // Equal anchors make a point, so the handle keeps its own size along the track.
    setAxis(handle->anchorMin, at);
    setAxis(handle->anchorMax, at);
  }
}

}  // namespace mageborn::engine
