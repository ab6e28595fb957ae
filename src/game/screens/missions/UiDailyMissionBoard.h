#pragma once

#include <map>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

class UiDailyMissionCell;

// The mission board: one cell per mission row, collectable ones on top, collected ones sinking
// to the bottom.
class UiDailyMissionBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "일일 미션";

  // The cells are made into `cellParent` when the board first shows.
  UiDailyMissionBoard(const Frame& frame, engine::Transform& cellParent)
      : UiGrowthScreen(frame), cellParent(&cellParent) {}

  engine::Transform* const cellParent;
  std::map<int, UiDailyMissionCell*> cellContainer;

  static UiDailyMissionBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
