#pragma once

#include "engine/reactive/Signal.h"
#include "engine/ui/Selectable.h"

namespace mageborn::engine {

class ToggleGroup;

// An on/off switch. The checkmark object is shown while on. In a group, turning one on turns
// the others off.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Signal<bool> onValueChanged;
  Ref<GameObject> checkmark;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Sets the state without telling listeners (restoring a saved choice).
  void SetIsOnWithoutNotify(bool on);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void OnPointerClick(const PointerEventData&) override;

 protected:
  void OnDestroy() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace mageborn::engine
