/*
 * Turns held keys and pad presses into one direction, stored in Horizontal and Vertical and lit by
 * the matching arrow.
 */
#include "game/battle/hud/UiMoveStick.h"

#include "engine/core/Input.h"

namespace mageborn {

void UiMoveStick::Start() {
  Own(autoMode_.SubscribeChanges([this](bool on) {
    if (on) EndTouch();
  }));
  // No arrow has index -1, so this turns all four off.
  ShowArrow(-1);
}

void UiMoveStick::Press(int h, int v, int arrow) {
  if (autoMode_.Value()) return;
  Horizontal = h;
  Vertical = v;
  ShowArrow(arrow);
}

void UiMoveStick::EndTouch() {
  Horizontal = 0;
  Vertical = 0;
  ShowArrow(-1);
}

void UiMoveStick::ShowArrow(int index) {
  for (int i = 0; i < 4; ++i) {
    if (auto* arrow = arrowSprites[static_cast<size_t>(i)].get()) arrow->SetActive(i == index);
  }
}

// Arrows or WASD on a desktop drive the same four regions as a finger.
void UiMoveStick::Update() {
  using engine::Key;
  const engine::Input& in = input();
  auto held = [&in](Key a, Key b) { return in.GetKey(a) || in.GetKey(b); };
  // The first match wins, so Up with Left held moves up and only one axis is set.
  if (held(Key::Up, Key::W)) {
    Top();
  } else if (held(Key::Down, Key::S)) {
    Down();
  } else if (held(Key::Left, Key::A)) {
    Left();
  } else if (held(Key::Right, Key::D)) {
    Right();
  } else {
    // Releases only what a key pressed; otherwise an idle keyboard would cancel a finger's touch
    // each frame.
    if (keyHeld_) EndTouch();
    keyHeld_ = false;
    return;
  }
  keyHeld_ = true;
}

}  // namespace mageborn
