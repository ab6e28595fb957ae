/*
 * State changes, from a click or from code, pass through Apply, which asks the group before going
 * off, updates the checkmark, has the group turn the others off, and only then tells listeners.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace mageborn::engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  if (!on && isOn_ && g != nullptr && !g->MayTurnOff(*this)) return;
  const bool changed = on != isOn_;
  isOn_ = on;
  if (GameObject* mark = checkmark.get()) mark->SetActive(on);
  if (on && g != nullptr) g->NotifyOn(*this);
  // Setting the state it already has still refreshes the checkmark and the group, but emits
  // nothing.
  if (changed && notify) onValueChanged.Emit(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = group;
  if (group != nullptr) {
    group->Register(*this);
    if (isOn_) group->NotifyOn(*this);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

}  // namespace mageborn::engine
