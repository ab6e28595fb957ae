/*
 * Requests the opposite of the current mode on a click; the effect follows the observed mode
 * instead.
 */
#include "game/battle/hud/AutoButton.h"

#include "engine/core/GameObject.h"

namespace mageborn {

void AutoButton::Start() {
  Own(autoMode_.Subscribe([this](bool on) {
    if (autoEffect != nullptr) autoEffect->SetActive(on);
  }));
}

void AutoButton::OnClickButton() {
  if (setAuto_) setAuto_(!autoMode_.Value());
}

}  // namespace mageborn
