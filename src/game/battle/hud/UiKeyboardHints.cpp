#include "game/battle/hud/UiKeyboardHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace mageborn {

void UiKeyboardHints::Start() { Show(keyboardUsed); }

void UiKeyboardHints::Update() {
  if (keyboardUsed) return;
  using engine::Key;
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::A, Key::D, Key::W, Key::S, Key::Space, Key::Q,
                Key::Num1, Key::Num2, Key::Num3, Key::Num4}) {
    if (input().GetKeyDown(k)) {
      keyboardUsed = true;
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
