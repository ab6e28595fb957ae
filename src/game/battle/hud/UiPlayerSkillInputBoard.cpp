#include "game/battle/hud/UiPlayerSkillInputBoard.h"

#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "game/battle/skills/PlayerSkillCaster.h"
#include "game/battle/skills/SkillCoolTimeManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

void UiPlayerSkillInputBoard::Start() {
  SkillServerTable& skills = DatabaseManager::Instance().skillServerTable;
  Own(skills.whenSelectedSkillIdxChanged.Subscribe([this](const std::vector<int>& list) { ShowList(list); }));
  ShowList(skills.Values(SkillServerTable::SkillSlotIdx));
}

void UiPlayerSkillInputBoard::ShowList(const std::vector<int>& list) {
  slots = list;
  coolSubscriptions_.Clear();
  for (size_t i = 0; i < skillIcons.size(); ++i) {
    engine::Image* icon = skillIcons[i];
    if (icon == nullptr) continue;
    const int id = i < list.size() ? list[i] : -1;
    const SkillTableData* row = id < 0 ? nullptr : TableManager::Instance().SkillData().Find(id);
    if (row == nullptr) {
      icon->sprite = emptySprite;
      icon->fillAmount = 0.f;
      continue;
    }
    icon->sprite = "SkillIcon/" + row->skillicon;
    if (!SkillCoolTimeManager::HasCell(id)) SkillCoolTimeManager::SetActiveSkillCool(id, 0.f);
    const float full = SkillCoolTimeManager::GetSkillCoolTimeMax(*row);
    // Against the unreduced cooldown, so a reduced one starts partly filled.
    coolSubscriptions_.Add(SkillCoolTimeManager::RemainCool(id).Subscribe(
        [icon, full](float remain) { icon->fillAmount = full > 0.f ? 1.f - remain / full : 1.f; }));
  }
}

void UiPlayerSkillInputBoard::OnClickSkillSlot(int slot) {
  if (autoMode_.Value()) {
    // Null: a field built for a test may have no popups.
    if (auto* popups = PopupManager::InstanceOrNull())
      popups->ShowAlarmMessage("자동사냥 중에는 스킬을 사용 할 수 없습니다.");
    return;
  }
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return;
  const int id = slots[static_cast<size_t>(slot)];
  if (id == -1) return;
  // Null: no mage in a field built without one, or once it is gone.
  if (PlayerSkillCaster* caster = PlayerSkillCaster::InstanceOrNull()) caster->UseSkill(id);
}

// Keys 1 to 4 press the slots on a desktop.
void UiPlayerSkillInputBoard::Update() {
  using engine::Key;
  constexpr Key keys[4] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4};
  for (int i = 0; i < 4; ++i) {
    if (input().GetKeyDown(keys[i])) OnClickSkillSlot(i);
  }
}

}  // namespace mageborn
