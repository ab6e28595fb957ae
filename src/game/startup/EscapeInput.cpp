/*
 * Forwards a back press to the quit popup's manager, dropping it while none exists.
 */
#include "game/startup/EscapeInput.h"

#include "engine/core/Input.h"
#include "game/startup/GameEscapeManager.h"

namespace mageborn {

void EscapeInput::Update() {
  if (input().backPressed() && GameEscapeManager::IsInstance()) GameEscapeManager::Instance().WhenEscapeInputReceived();
}

}  // namespace mageborn
