#pragma once

#include <vector>

#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

struct SkillTableData;
class UiSkillCell;
class UiSkillDescriptionPopup;
class UiSkillSlotSettingBoard;

// The skill screen: every skill in display order, the skill points left, the reset for gems,
// and from it the skill's details and the slot board.
class UiSkillBoard : public UiGrowthScreen {
 public:
  static constexpr const char* Title = "스킬";

  engine::Transform* cellParent = nullptr;
  UiSkillSlotSettingBoard* slotSettingBoard = nullptr;
  UiSkillDescriptionPopup* descriptionPopup = nullptr;
  std::vector<UiSkillCell*> cells;

  void UpdateView();
  void ShowSkillDescriptionPopup(const SkillTableData& row);
  void OnCliCkSlotSettingButton(int skillId);
  UiSkillCell* Find(int skillId) const;

  static UiSkillBoard& Build(engine::Transform& parent);

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace mageborn
