#pragma once

#include "engine/core/Component.h"
#include "engine/reactive/Signal.h"
#include "engine/ui/UiEvents.h"

namespace mageborn::engine {

class RectTransform;

// A list that scrolls its content inside a viewport by drag and wheel. The content never leaves
// the viewport's edges (it is clamped), and a flick keeps moving and slows down.
class ScrollRect : public Component, public DragHandler, public ScrollHandler, public PointerDownHandler {
 public:
  Ref<RectTransform> content;
  // The visible window; the scroll rect's own rect when null.
  Ref<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  // Fraction of the speed kept after one second of coasting.
  float decelerationRate = 0.135f;
  // Canvas units per wheel notch.
  float scrollSensitivity = 60.0f;
  Signal<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  // 1 at the top, 0 at the bottom; 1 too when everything fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);

  void OnPointerDown(const PointerEventData&) override { StopMovement(); }
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData&) override;
  void OnScroll(const PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* view() const;
  // Moves the content by a canvas-space amount, then keeps it inside the viewport.
  void MoveContent(Vec2 delta);
  // How far the content must move to sit inside the viewport again.
  Vec2 ClampOffset() const;

  Vec2 velocity_;
  Vec2 dragDelta_;
  bool dragging_ = false;
};

}  // namespace mageborn::engine
