#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::ClampOffset() const {
  const RectTransform* c = content.get();
  const RectTransform* v = view();
  if (c == nullptr || v == nullptr) return {};
  const Rect cr = c->rect();
  const Rect vr = v->rect();
  Vec2 offset;
  if (vertical) {
    // Content shorter than the view rests at the top; a tall one may not show a gap at either end.
    if (cr.height <= vr.height || cr.yMax() < vr.yMax()) {
      offset.y = vr.yMax() - cr.yMax();
    } else if (cr.y > vr.y) {
      offset.y = vr.y - cr.y;
    }
  }
  if (horizontal) {
    if (cr.width <= vr.width || cr.x > vr.x) {
      offset.x = vr.x - cr.x;
    } else if (cr.xMax() < vr.xMax()) {
      offset.x = vr.xMax() - cr.xMax();
    }
  }
  return offset;
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  if (!vertical) delta.y = 0;
  if (!horizontal) delta.x = 0;
  const Vec2 before = c->anchoredPosition;
  c->anchoredPosition += delta;
  const Vec2 fix = ClampOffset();
  c->anchoredPosition += fix;
  // Hitting an end stops the coast on that axis.
  if (fix.x != 0) velocity_.x = 0;
  if (fix.y != 0) velocity_.y = 0;
  if (c->anchoredPosition != before) onValueChanged.Emit(c->anchoredPosition);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  dragDelta_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  dragDelta_ += e.delta;
  MoveContent(e.delta);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
  StopMovement();
  // Wheel up shows what is above, so the content moves down.
  MoveContent({0, -e.scroll * scrollSensitivity});
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* c = content.get();
  const RectTransform* v = view();
  if (c == nullptr || v == nullptr) return 1;
  const Rect cr = c->rect();
  const Rect vr = v->rect();
  const float range = cr.height - vr.height;
  if (range <= 0) return 1;
  return mathf::Clamp01(1 - (cr.yMax() - vr.yMax()) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  const RectTransform* c = content.get();
  const RectTransform* v = view();
  if (c == nullptr || v == nullptr) return;
  const float range = c->rect().height - v->rect().height;
  if (range <= 0) return;
  const float wantTop = v->rect().yMax() + (1 - mathf::Clamp01(value)) * range;
  MoveContent({0, wantTop - c->rect().yMax()});
}

void ScrollRect::LateUpdate() {
  const float dt = time().unscaledDeltaTime();
  if (dragging_) {
    // The speed of the finger over the last frames, smoothed, becomes the flick.
    if (dt > 0) velocity_ = Vec2::Lerp(velocity_, dragDelta_ / dt, 0.5f);
    dragDelta_ = {};
    return;
  }
  if (inertia && velocity_.SqrLength() > 1.0f && dt > 0) {
    MoveContent(velocity_ * dt);
    velocity_ *= std::pow(decelerationRate, dt);
  } else {
    velocity_ = {};
    // Content resized by its layout (rows added or removed) must still sit inside the view.
    if (content) MoveContent({});
  }
}

}  // namespace mageborn::engine
