#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class UiQuickMoveThemaSet;

// Every stage grouped by theme, each a press away; no stage is locked. Only the normal field
// offers it: a play mode is left through its own exit, which warns first.
class UiQuickMoveBoard : public engine::Component {
 public:
  struct Parts {
    engine::Transform& themaSetparent;  // the list the theme rows go in
    engine::GameObject& panel;          // the board, shown while open
    engine::Button& openButton;
  };

  explicit UiQuickMoveBoard(const Parts& parts)
      : themaSetparent(&parts.themaSetparent), panel(&parts.panel), openButton(&parts.openButton) {}

  engine::Transform* const themaSetparent;
  engine::GameObject* const panel;
  engine::Button* const openButton;
  std::vector<UiQuickMoveThemaSet*> themaSets;

  void Open();
  void Close();

  // The board (hidden) and the button that opens it.
  static UiQuickMoveBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
