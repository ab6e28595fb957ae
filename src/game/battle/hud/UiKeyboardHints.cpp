#include "game/battle/hud/UiKeyboardHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/modes/GameManager.h"

namespace mageborn {

void UiKeyboardHints::Start() { Show(KeyboardUsed()); }

bool UiKeyboardHints::KeyboardUsed() const {
  // Null: a field built without the scene flow (tests, tools) has none.
  const GameManager* game = GameManager::InstanceOrNull();
  return game != nullptr ? game->keyboardUsed : usedHere_;
}

void UiKeyboardHints::MarkKeyboardUsed() {
  usedHere_ = true;
  // Null: a field built without the scene flow (tests, tools) has none.
  if (GameManager* game = GameManager::InstanceOrNull()) game->keyboardUsed = true;
}

void UiKeyboardHints::Update() {
  if (KeyboardUsed()) return;
  using engine::Key;
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::A, Key::D, Key::W, Key::S, Key::Space, Key::Q,
                Key::Num1, Key::Num2, Key::Num3, Key::Num4}) {
    if (input().GetKeyDown(k)) {
      MarkKeyboardUsed();
      Show(true);
      return;
    }
  }
}

void UiKeyboardHints::Show(bool on) {
  for (engine::GameObject* hint : hints) {
    if (hint != nullptr) hint->SetActive(on);
  }
}

}  // namespace mageborn
