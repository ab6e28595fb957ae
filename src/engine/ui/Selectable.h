#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvents.h"

namespace mageborn::engine {

class Graphic;

// The look of a widget in each state, as a tint over its target graphic.
struct ColorBlock {
  Color normal = Color::White();
  Color highlighted = Color{0.96f, 0.96f, 0.96f, 1};
  Color pressed = Color{0.78f, 0.78f, 0.78f, 1};
  Color disabled = Color{0.55f, 0.55f, 0.55f, 0.6f};
  float fadeDuration = 0.08f;
};

// Base of the widgets a player presses: hover and press feedback (tint and a slight shrink),
// and an interactable switch that also follows the canvas groups above.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
 public:
  bool interactable = true;
  // The graphic tinted for feedback; the object's own graphic when null.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  // Scale while pressed; 1 turns the shrink off.
  float pressedScale = 0.95f;

  bool IsInteractable() const;
  bool isPressed() const { return pressCount_ > 0; }
  bool isHovered() const { return hoverCount_ > 0; }

  void OnPointerEnter(const PointerEventData&) override { ++hoverCount_; }
  void OnPointerExit(const PointerEventData&) override { hoverCount_ = hoverCount_ > 0 ? hoverCount_ - 1 : 0; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  Graphic* graphic() const;
  // Hooks for subclasses; called only while interactable.
  virtual void Pressed(const PointerEventData&) {}
  virtual void Released(const PointerEventData&) {}

 private:
  void ApplyFeedback(bool instant);
  int pressCount_ = 0;
  int hoverCount_ = 0;
  Vec2 restScale_{1, 1};
  float scaleNow_ = 1.0f;
  Color tintNow_ = Color::White();
};

}  // namespace mageborn::engine
