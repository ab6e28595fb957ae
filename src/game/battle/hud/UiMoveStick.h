#pragma once

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/reactive/Observable.h"
#include "game/framework/SingletonComponent.h"

namespace mageborn {

// The four-way move pad. Only one axis is non-zero at a time; auto-hunt writes the axes
// directly and the pad, reading its mode, lets go and ignores touches while it runs.
class UiMoveStick : public SingletonComponent<UiMoveStick> {
 public:
  // arrowSprites: the highlights in the order up, down, left, right (none on a pad built for a test).
  explicit UiMoveStick(const engine::Observable<bool>& autoMode,
                       std::array<engine::Ref<engine::GameObject>, 4> arrowSprites = {})
      : SingletonComponent(false), arrowSprites(std::move(arrowSprites)), autoMode_(autoMode) {}

  int Horizontal = 0;
  int Vertical = 0;
  const std::array<engine::Ref<engine::GameObject>, 4> arrowSprites;

  void Top() { Press(0, 1, 0); }
  void Down() { Press(0, -1, 1); }
  void Left() { Press(-1, 0, 2); }
  void Right() { Press(1, 0, 3); }
  void EndTouch();
  void SetHorizontalAxsis(int value) { Horizontal = value; }
  void SetVerticalAxsis(int value) { Vertical = value; }
  // Auto-hunt has the pad: what stands on it (a portal) leaves the player's offers alone.
  bool IsAutoHunting() const { return autoMode_.Value(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Press(int h, int v, int arrow);
  void ShowArrow(int index);
  const engine::Observable<bool>& autoMode_;
  bool keyHeld_ = false;
};

}  // namespace mageborn
