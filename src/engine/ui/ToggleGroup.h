#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn::engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff), like tabs.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  Toggle* activeToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Called when a member turns on: the others turn off.
  void NotifyOn(Toggle& toggle);
  bool MayTurnOff(const Toggle& toggle) const;

  std::vector<Toggle*> toggles_;
};

}  // namespace mageborn::engine
