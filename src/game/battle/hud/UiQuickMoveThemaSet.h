#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UiQuickMoveThemaCell;

// One theme's row of the quick-move board: its backdrop and name over the cells of its stages.
class UiQuickMoveThemaSet : public engine::Component {
 public:
  engine::Transform* cellParent = nullptr;
  engine::Text* stageDescription = nullptr;
  std::array<std::string, 6> themas = {"images/theme/0/bg_far", "images/theme/1/bg_far", "images/theme/2/bg_far",
                                       "images/theme/3/bg_far", "images/theme/4/bg_far", "images/theme/5/bg_far"};
  engine::Image* bg = nullptr;
  std::vector<UiQuickMoveThemaCell*> cells;

  void Initialize(int mapthema, const std::vector<int>& mapIds);

  static UiQuickMoveThemaSet& Build(engine::Transform& parent, int cellCount);
};

}  // namespace mageborn
