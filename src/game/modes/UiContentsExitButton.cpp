#include "game/modes/UiContentsExitButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {
void Leave() {
  // Null: a mode built for a test has no game manager to send the player back.
  if (GameManager* gm = GameManager::InstanceOrNull()) gm->LoadNormalField();
}
}  // namespace

void UiContentsExitButton::OnClickExitButton() {
  // Null: a mode built for a test runs without popups and goes on at once.
  PopupManager* popups = PopupManager::InstanceOrNull();
  if (!ShowWarningMessage || popups == nullptr) {
    Leave();
    return;
  }
  popups->ShowYesNoPopup(CommonString::Notice, WarningText, [] { Leave(); }, {});
}

UiContentsExitButton& UiContentsExitButton::Build(engine::Transform& parent) {
  using engine::UiStyle;
  engine::Button& button =
      UiStyle::TextButton(parent, "UiContentsExitButton", Label, {104, 88}, UiStyle::ButtonColor::Red);
  auto& exit = button.gameObject().AddComponent<UiContentsExitButton>();
  exit.Own(button.onClick.Subscribe([&exit] { exit.OnClickExitButton(); }));
  ButtonSoundPlayer::AttachAll(exit.transform());
  return exit;
}

}  // namespace mageborn
