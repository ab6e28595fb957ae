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

  struct Parts {
    engine::Image& skillIcon;
    engine::Image& skillFrame;  // the grade's frame behind the icon
    engine::Text& skillName;
    engine::Text& skillDescription;
    engine::Button& setSlotButton;
    engine::Text* slotButtonDesc;  // the slot button's label
    engine::Text& levelDescription;
    engine::Button& removeInSlotButton;
    engine::Button& descriptionButton;
    // Run before a slot change: auto-hunt forgets the casts it had queued.
    std::function<void()> beforeSlotChange;
  };

  explicit UiSkillCell(Parts parts);

  const SkillTableData* row = nullptr;
  const engine::Ref<engine::Image> skillIcon;
  const engine::Ref<engine::Image> skillFrame;
  const engine::Ref<engine::Text> skillName;
  const engine::Ref<engine::Text> skillDescription;
  const engine::Ref<engine::Button> setSlotButton;
  const engine::Ref<engine::Text> slotButtonDesc;
  const engine::Ref<engine::Text> levelDescription;
  const engine::Ref<engine::Button> removeInSlotButton;
  const engine::Ref<engine::Button> descriptionButton;
  const std::function<void()> beforeSlotChange;

  void Initialize(const SkillTableData& data, std::function<void(int)> onClickSlotSettingButton,
                  std::function<void(const SkillTableData&)> showDescriptionPopup);
  void OnClickSlotSettingButton();
  void OnClickRemoveButton();
  void ShowSkillDescriptionPopup();

  static UiSkillCell& Build(engine::Transform& parent, std::function<void()> beforeSlotChange = {});

 private:
  void Refresh();

  std::function<void(int)> onClickSlotSettingButton_;
  std::function<void(const SkillTableData&)> showDescriptionPopup_;
};

}  // namespace mageborn
