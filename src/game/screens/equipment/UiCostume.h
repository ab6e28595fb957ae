#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

namespace engine {
class Transform;
}

class UiCostumeAbilityBoard;
class UiCostumeCell;

// The costume screen from the menu's 코스튬 button: every costume of the sheet, and the chosen
// one's option slots beside the list.
class UiCostume : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "코스튬";

  // `cellParent` holds the list's cells; `abilityBoard` shows the chosen costume.
  UiCostume(const Frame& frame, engine::Transform& cellParent, UiCostumeAbilityBoard& abilityBoard)
      : UiGrowthScreen(frame), cellParent(&cellParent), abilityBoard(&abilityBoard) {}

  engine::Transform* const cellParent;
  std::vector<UiCostumeCell*> uiCostumeCells;
  UiCostumeAbilityBoard* const abilityBoard;

  void Initialize();
  void WhenSelectIdxChanged(int idx);

  static UiCostume& Build(engine::Transform& parent);

 protected:
  void Start() override { Initialize(); }
  void OnEnable() override;
};

}  // namespace mageborn
