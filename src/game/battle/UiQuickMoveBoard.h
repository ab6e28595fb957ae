#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Every stage grouped by theme, each a press away; no stage is locked.
class UiQuickMoveBoard : public engine::Component {
 public:
  engine::Transform* themaSetparent = nullptr;
  engine::GameObject* panel = nullptr;

  void Open();
  void Close();

  // The board (hidden) and the button that opens it.
  static UiQuickMoveBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
};

}  // namespace mageborn
