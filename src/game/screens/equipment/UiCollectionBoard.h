#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Transform;
}

class SeletableTab;
class UiCollectionCell;
class UiMagicBookCollectCell;

// The collection screen from the menu's 도감 button: the monsters whose souls are absorbed into
// lasting bonuses, and on its second tab the magic books' collection levels.
class UiCollectionBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "도감";

  // The tab strip over the two lists; each parent holds its list's cells.
  UiCollectionBoard(const Frame& frame, SeletableTab& tabs, engine::Transform& cellParent,
                    engine::Transform& magicBookCellParent)
      : UiGrowthScreen(frame), tabs(&tabs), cellParent(&cellParent), magicBookCellParent(&magicBookCellParent) {}

  SeletableTab* const tabs;
  engine::Transform* const cellParent;
  engine::Transform* const magicBookCellParent;
  std::vector<UiCollectionCell*> cells;
  std::vector<UiMagicBookCollectCell*> magicBookCells;

  static UiCollectionBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
