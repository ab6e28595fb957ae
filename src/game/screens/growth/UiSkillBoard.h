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

  // cellParent: where the skill cells go; the skill's details and the slot board open over the screen.
  UiSkillBoard(const Frame& frame, engine::Transform& cellParent, UiSkillDescriptionPopup& descriptionPopup,
               UiSkillSlotSettingBoard& slotSettingBoard)
      : UiGrowthScreen(frame),
        cellParent(&cellParent),
        slotSettingBoard(&slotSettingBoard),
        descriptionPopup(&descriptionPopup) {}

  engine::Transform* const cellParent;
  UiSkillSlotSettingBoard* const slotSettingBoard;
  UiSkillDescriptionPopup* const descriptionPopup;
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
