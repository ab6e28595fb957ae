#include "game/framework/ButtonSoundPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/framework/SoundManager.h"

namespace mageborn {

void ButtonSoundPlayer::Awake() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (button == nullptr) return;
  Own(button->onClick.Subscribe([this] {
    SoundManager::Play(engine(), buttonKey.empty() ? SoundManager::buttonSoundName : buttonKey);
  }));
}

ButtonSoundPlayer& ButtonSoundPlayer::Attach(engine::Button& button, std::string key) {
  return button.gameObject().AddComponent<ButtonSoundPlayer>(std::move(key));
}

}  // namespace mageborn
