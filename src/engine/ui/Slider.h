#pragma once

#include "engine/reactive/Signal.h"
#include "engine/ui/Selectable.h"

namespace mageborn::engine {

class RectTransform;

// A value picked by pressing or dragging along a track (volume settings). The fill and the
// handle follow the value through their anchors.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // A track that shrank under the finger would move the value it is measuring.
  Slider() { pressedScale = 1.0f; }

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Signal<float> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& e) override;

 protected:
  void Start() override;
  void Pressed(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void FollowPointer(Vec2 canvasPoint);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace mageborn::engine
