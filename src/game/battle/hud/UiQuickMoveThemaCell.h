#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Text;
class Transform;
}  // namespace engine

// One stage of the quick-move board; pressing it goes there at once.
class UiQuickMoveThemaCell : public engine::Component {
 public:
  engine::Text* stageName = nullptr;
  int mapIdx = 0;

  void Initialize(int map);
  void OnClickCell();

  static UiQuickMoveThemaCell& Build(engine::Transform& parent);
};

}  // namespace mageborn
