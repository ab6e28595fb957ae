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
  explicit UiQuickMoveThemaCell(engine::Text* stageName) : stageName(stageName) {}

  engine::Text* const stageName;
  int mapIdx = 0;

  void Initialize(int map);
  void OnClickCell();

  static UiQuickMoveThemaCell& Build(engine::Transform& parent);
};

}  // namespace mageborn
