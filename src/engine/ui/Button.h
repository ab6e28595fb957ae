#pragma once

#include "engine/reactive/Signal.h"
#include "engine/ui/Selectable.h"

namespace mageborn::engine {

// A pressable widget. onClick fires when the press and the release land on this button; with
// repeatWhileHeld it also fires again and again while held (stat upgrades are bought that way),
// and then the release adds no extra click.
class Button : public Selectable, public PointerClickHandler {
 public:
  Signal<> onPointerDown;
  Signal<> onPointerUp;
  Signal<> onClick;

  bool repeatWhileHeld = false;
  float repeatDelay = 0.4f;
  float repeatInterval = 0.1f;
  // Each repeat comes this much sooner than the last, down to minRepeatInterval.
  float repeatAcceleration = 0.9f;
  float minRepeatInterval = 0.03f;

  void OnPointerClick(const PointerEventData&) override;
  // Fires onClick as a press would, if interactable (keyboard shortcuts, tutorials).
  void Press();

 protected:
  void Update() override;
  void Pressed(const PointerEventData&) override;
  void Released(const PointerEventData&) override;

 private:
  float holdTimer_ = 0;
  float interval_ = 0;
  int repeats_ = 0;
};

}  // namespace mageborn::engine
