/*
 * A press ends in one of three ways: a notice when the button has no template or parent, the
 * remembered screen raised again, or a new screen made and kept in popupObject.
 */
#include "game/screens/shell/MainTabButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

void MainTabButtons::Awake() {
  if (auto* button = GetComponent<engine::Button>()) Own(button->onClick.Subscribe([this] { OnClickButton(); }));
}

void MainTabButtons::OnClickButton() {
  if (!screenTemplate || screenParent == nullptr) {
    if (PopupManager::IsInstance())
      PopupManager::Instance().ShowConfirmPopup(CommonString::Notice, UpdateComingText, {}, true);
    return;
  }
  // Reusing the screen keeps later presses from stacking a second copy of it.
  if (popupObject) {
    popupObject->SetActive(true);
    popupObject->transform().SetAsLastSibling();
    return;
  }
  engine::GameObject& screen = screenTemplate(*screenParent);
  screen.SetActive(true);
  screen.transform().SetAsLastSibling();
  popupObject = &screen;
}

}  // namespace mageborn
