/*
 * Declares the block for one theme, which is created by Build with room for a known number of
 * cells and then filled by Initialize with its picture, name and stage cells.
 */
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
  struct Parts {
    engine::Transform& cellParent;
    engine::Text& stageDescription;
    engine::Image& bg;
  };

  // Parts holds references, so the pointers stored here start out non-null.
  explicit UiQuickMoveThemaSet(const Parts& parts)
      : cellParent(&parts.cellParent), stageDescription(&parts.stageDescription), bg(&parts.bg) {}

  engine::Transform* const cellParent;
  engine::Text* const stageDescription;
  // Indexed by theme number, in step with CommonString::ThemaName. Initialize takes its valid
  // range from this array's size.
  std::array<std::string, 6> themas = {"images/theme/0/bg_far", "images/theme/1/bg_far", "images/theme/2/bg_far",
                                       "images/theme/3/bg_far", "images/theme/4/bg_far", "images/theme/5/bg_far"};
  engine::Image* const bg;
  std::vector<UiQuickMoveThemaCell*> cells;

  // Appends to the cells already present, so a second call would add to the row, not replace it.
  void Initialize(int mapthema, const std::vector<int>& mapIds);

  static UiQuickMoveThemaSet& Build(engine::Transform& parent, int cellCount);
};

}  // namespace mageborn
