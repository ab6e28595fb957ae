#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

struct SkillTableData;

// One skill in the skill list: icon, name, description and level, the button that chooses it
// for a slot (once learned) and the one that takes it out of the slots.
class UiSkillCell : public engine::Component {
 public:
  static constexpr const char* SlotLabel = "슬롯에 등록";
  static constexpr const char* NotLearnedLabel = "미습득";

  const SkillTableData* row = nullptr;
  engine::Ref<engine::Image> skillIcon;
  engine::Ref<engine::Image> skillFrame;  // the grade's frame behind the icon
  engine::Ref<engine::Text> skillName;
  engine::Ref<engine::Text> skillDescription;
  engine::Ref<engine::Button> setSlotButton;
  engine::Ref<engine::Text> slotButtonDesc;
  engine::Ref<engine::Text> levelDescription;
  engine::Ref<engine::Button> removeInSlotButton;
  engine::Ref<engine::Button> descriptionButton;
  // Run before a slot change: auto-hunt forgets the casts it had queued.
  std::function<void()> beforeSlotChange;

  void Initialize(const SkillTableData& data, std::function<void(int)> onClickSlotSettingButton,
                  std::function<void(const SkillTableData&)> showDescriptionPopup);
  void OnClickSlotSettingButton();
  void OnClickRemoveButton();
  void ShowSkillDescriptionPopup();

  static UiSkillCell& Build(engine::Transform& parent);

 private:
  void Refresh();

  std::function<void(int)> onClickSlotSettingButton_;
  std::function<void(const SkillTableData&)> showDescriptionPopup_;
};

}  // namespace mageborn
