/*
 * Keeps its toggles exclusive: Toggle::Apply asks MayTurnOff before going off and calls NotifyOn
 * after going on, which switches the others off in turn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace mageborn::engine {

Toggle* ToggleGroup::activeToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff;
  // Raised for the loop, since the last toggle still on would otherwise be refused.
  allowSwitchOff = true;
  for (Toggle* t : toggles_) t->SetIsOn(false);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyOn(Toggle& toggle) {
  for (Toggle* t : toggles_) {
    if (t != &toggle && t->isOn()) {
      // Let the other one go even though the group would refuse a plain switch-off.
      const bool keep = allowSwitchOff;
      allowSwitchOff = true;
      t->SetIsOn(false);
      allowSwitchOff = keep;
    }
  }
}

// With only A on, A may not go off; with A and B both on, either may.
bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
  if (allowSwitchOff) return true;
  for (const Toggle* t : toggles_) {
    if (t != &toggle && t->isOn()) return true;
  }
  return false;
}

}  // namespace mageborn::engine
