#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// The four-way move pad. Only one axis is non-zero at a time; auto-hunt writes the axes
// directly and the pad ignores touches while it runs.
class UiMoveStick : public SingletonComponent<UiMoveStick> {
 public:
  UiMoveStick() : SingletonComponent(false) {}

  int Horizontal = 0;
  int Vertical = 0;
  // Highlights in the order up, down, left, right.
  std::array<engine::Ref<engine::GameObject>, 4> arrowSprites;

  void Top() { Press(0, 1, 0); }
  void Down() { Press(0, -1, 1); }
  void Left() { Press(-1, 0, 2); }
  void Right() { Press(1, 0, 3); }
  void EndTouch();
  void SetHorizontalAxsis(int value) { Horizontal = value; }
  void SetVerticalAxsis(int value) { Vertical = value; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Press(int h, int v, int arrow);
  void ShowArrow(int index);
  bool keyHeld_ = false;
};

}  // namespace mageborn
