#pragma once

#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace mageborn::engine {
class Transform;
}

namespace mageborn {

// Where every widget of the field's HUD sits on the 1280x720 battle canvas, in one table, so
// that a new widget is placed beside the others it must stay clear of. Each row names a
// direct child of the canvas; the anchor is also the pivot. Canvas space is y up.
class HudLayout {
 public:
  struct Slot {
    std::string_view name;
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Vec2 size;  // x 0 with anchor x 0.5 and a stretch: the whole width
    bool stretchWidth = false;
    // A halo, a passing banner or a mere holder of widgets placed on their own: drawn behind or
    // over others on purpose, so not itself a cover.
    bool passive = false;
  };

  static constexpr float kCanvasWidth = 1280;
  static constexpr float kCanvasHeight = 720;
  // The bottom band of the controls (move pad, jump, skills, potion, auto) ends here; the camera
  // keeps the mage standing on the floor above it, so nothing there covers the mage or a portal.
  static constexpr float kControlsTop = 300;
  static constexpr float kPlayBottom = kControlsTop + 16;

  static std::span<const Slot> Slots();
  static const Slot* Find(std::string_view name);
  // Places each canvas child named in the table; others keep what their builder gave them.
  static void Apply(engine::Transform& canvas);
  // Puts the field's popups (the stage board, the potion chooser) above everything built so far.
  static void RaisePopups(engine::Transform& canvas);
  // The stage board and the potion chooser: opened by the player, not part of the play view.
  static bool IsPopup(std::string_view name);
  // The slot's rect in canvas space (y up, origin bottom left).
  static engine::Rect RectOf(const Slot& slot);
};

}  // namespace mageborn
