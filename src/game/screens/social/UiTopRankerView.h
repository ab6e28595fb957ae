#pragma once

#include <utility>
#include <vector>

#include "game/framework/SingletonComponent.h"
#include "game/screens/social/UiTopRankerCell.h"

namespace mageborn {

// The three leader cells of the open board: second, first and third side by side, the first
// raised in the middle.
class UiTopRankerView : public SingletonComponent<UiTopRankerView> {
 public:
  explicit UiTopRankerView(std::vector<UiTopRankerCell*> rankerCellList)
      : SingletonComponent(false), rankerCellList(std::move(rankerCellList)) {}

  const std::vector<UiTopRankerCell*> rankerCellList;  // by rank: [0] is the first

  UiTopRankerCell* Cell(int index) const;
  void DisableAllCell();

  static UiTopRankerView& Build(engine::Transform& parent, engine::Vec2 size);
};

}  // namespace mageborn
