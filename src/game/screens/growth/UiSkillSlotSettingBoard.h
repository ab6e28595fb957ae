#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/growth/SkillSlotPlacement.h"

namespace mageborn {

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// Puts the chosen skill into one of the four slots the field casts from. A slot holding another
// skill of the same type is asked about, one slot at a time; only a placement with no conflict
// left is stored.
class UiSkillSlotSettingBoard : public engine::Component {
 public:
  static constexpr const char* ConflictText =
      "같은 타입의 스킬은 등록이 불가능 합니다.\n 등록된 스킬을 제거하고 등록 합니까?";

  struct Parts {
    std::vector<engine::Image*> skillSlots;  // the four slots' icons
    std::string emptyIcon;                   // shown in a slot without a skill
    engine::Text& guideText;
    // Run before a placement is stored: auto-hunt forgets the casts it had queued.
    std::function<void()> beforeSlotChange;
  };

  explicit UiSkillSlotSettingBoard(Parts parts);

  const std::vector<engine::Image*> skillSlots;
  const std::string emptyIcon;
  int currentSelectedSkillIdx = -1;
  const engine::Ref<engine::Text> guideText;
  const std::function<void()> beforeSlotChange;

  const std::vector<int>& selectedSkillIdx() const { return placement().selectedSkillIdx; }
  void Open(int skillId);
  void SetSkillIdx(int skillId) { currentSelectedSkillIdx = skillId; }
  void OnClickSkillSlot(int slot);
  void Close();

  static UiSkillSlotSettingBoard& Build(engine::Transform& parent, std::function<void()> beforeSlotChange = {});

 protected:
  void OnEnable() override;

 private:
  SkillSlotPlacement& placement() const;
  void RefreshIcons();

  mutable std::optional<SkillSlotPlacement> placement_;
};

}  // namespace mageborn
