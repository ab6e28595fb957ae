/*
 * Turns two conditions, an open confirm popup and auto-hunt being off in the field scene, into
 * delayed presses. Each has its own first-seen time, with -1 for not seen, and the popup takes
 * precedence. The timers move only when AfterFrame is called, so it belongs after each stepped
 * frame.
 */
#include "HuntKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/auto/AutoManager.h"
#include "game/framework/PopupManager.h"
#include "game/framework/UiConfirmPopup.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {

UiConfirmPopup* OpenConfirmPopup() {
  PopupManager* popups = PopupManager::InstanceOrNull();
  if (popups == nullptr) return nullptr;
  for (engine::GameObject* popup : popups->OpenPopups()) {
    if (auto* confirm = popup->GetComponentInChildren<UiConfirmPopup>()) return confirm;
  }
  return nullptr;
}

}  // namespace

bool HuntKeeper::hunting() const { return AutoManager::Instance().IsAutoMode(); }

void HuntKeeper::AfterFrame() {
  const double now = engine_.time().unscaledTime();
  if (UiConfirmPopup* popup = OpenConfirmPopup()) {
    autoOffSeenAt_ = -1;
    if (popupSeenAt_ < 0) popupSeenAt_ = now;
    // A popup first seen at 12.0 s is pressed in the first frame at or after 13.0 s.
    if (now - popupSeenAt_ < kReactionSeconds) return;
    // Cleared before the press, so a popup still open next frame waits a full reaction again.
    popupSeenAt_ = -1;
    if (engine::Button* button = popup->confirmButton.get()) {
      button->Press();
      ++confirmed_;
    }
    return;
  }
  popupSeenAt_ = -1;
  const engine::Scene* scene = engine_.scenes().activeScene();
  if (hunting() || scene == nullptr || scene->buildIndex() != GameManager::kFieldSceneIndex) {
    autoOffSeenAt_ = -1;
    return;
  }
  if (autoOffSeenAt_ < 0) autoOffSeenAt_ = now;
  if (now - autoOffSeenAt_ < kReactionSeconds) return;
  autoOffSeenAt_ = -1;
  AutoManager::Instance().SetAuto(true);
  ++restarts_;
}

}  // namespace mageborn
