/*
 * Keeps the start button locked behind a waiting label until start-up calls SetInteractive, then
 * turns a press into loading the normal field.
 */
#include "game/startup/PreSceneStartButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/modes/GameManager.h"

namespace mageborn {

PreSceneStartButton::PreSceneStartButton(const Parts& parts)
    : SingletonComponent<PreSceneStartButton>(false),
      startButton(&parts.startButton),
      textObject(&parts.textObject),
      waitText(&parts.waitText) {}

void PreSceneStartButton::Awake() {
  SingletonComponent<PreSceneStartButton>::Awake();
  if (startButton) startButton->interactable = false;
  if (textObject) textObject->SetActive(false);
  if (waitText) waitText->SetActive(true);
  if (startButton) Own(startButton->onClick.Subscribe([this] { OnClickStartButton(); }));
}

// Undoes what Awake set up. It only assigns fixed states, so a repeated call changes nothing; a
// new player's run makes two, one from the nickname board and one when the account record arrives.
void PreSceneStartButton::SetInteractive() {
  if (textObject) textObject->SetActive(true);
  if (waitText) waitText->SetActive(false);
  if (startButton) startButton->interactable = true;
}

bool PreSceneStartButton::interactive() const { return startButton && startButton->interactable; }

void PreSceneStartButton::OnClickStartButton() {
  if (GameManager::IsInstance()) GameManager::Instance().LoadNormalField();
}

}  // namespace mageborn
