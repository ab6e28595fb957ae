/*
 * Plays a sound on each click of the button it sits on, unless the button is marked as sounding
 * for itself. Attach, AttachAll and OwnSound all look for an existing player first, so whichever
 * reaches a button first decides its sound.
 */
#include "game/framework/ButtonSoundPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

void ButtonSoundPlayer::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (button == nullptr) return;
  Own(button->onClick.Subscribe([this] {
    if (ownSound) return;
    SoundManager::Play(engine(), buttonKey.empty() ? SoundManager::buttonSoundName : buttonKey);
  }));
}

// One player a button, however many builders ask (the first one's sound holds): a second would
// sound every click twice.
ButtonSoundPlayer& ButtonSoundPlayer::Attach(engine::Button& button, std::string key) {
  if (auto* player = button.gameObject().GetComponent<ButtonSoundPlayer>()) return *player;
  return button.gameObject().AddComponent<ButtonSoundPlayer>(std::move(key));
}

void ButtonSoundPlayer::AttachAll(engine::Transform& root) {
  for (engine::Button* button : root.gameObject().GetComponentsInChildren<engine::Button>(true)) {
    Attach(*button);
  }
}

void ButtonSoundPlayer::OwnSound(engine::Button& button) {
  if (button.gameObject().GetComponent<ButtonSoundPlayer>() != nullptr) return;
  // The silent player acts as a marker: a later AttachAll finds it and adds no common sound.
  button.gameObject().AddComponent<ButtonSoundPlayer>(std::string{}, true);
}

}  // namespace mageborn
