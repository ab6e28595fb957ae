/*
 * Puts a chosen skill into one of four slots and draws the slots' icons. SkillSlotPlacement holds
 * the arrangement and finds conflicts; the board asks the player and redraws after each change.
 * Open stores the skill id, reloads the arrangement and shows the board. A slot press then clears
 * conflicts one question at a time and calls Place once none is left.
 */
#include "game/screens/growth/UiSkillSlotSettingBoard.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"

namespace mageborn {

// Made on first use, so constructing the board does not touch DatabaseManager. placement_ is
// mutable because the const selectedSkillIdx can be that first use. It is never replaced
// afterwards, so the returned reference stays good as long as the board.
SkillSlotPlacement& UiSkillSlotSettingBoard::placement() const {
  if (!placement_) placement_.emplace(DatabaseManager::Instance());
  return *placement_;
}

// Reload has to come first, because the icons are drawn from the placement's own list.
void UiSkillSlotSettingBoard::OnEnable() {
  placement().Reload();
  RefreshIcons();
}

void UiSkillSlotSettingBoard::Open(int skillId) {
  currentSelectedSkillIdx = skillId;
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
  // Repeated here so that opening a board that is already active also starts from the stored
  // slots.
  placement().Reload();
  RefreshIcons();
  if (guideText) {
    // An id without a row leaves out the name and shows the bare instruction.
    const SkillTableData* row = TableManager::Instance().SkillData().Find(skillId);
    guideText->text = (row != nullptr ? row->skillname + " - " : std::string()) + "등록할 슬롯을 선택하세요";
  }
}

// Handles one conflict per pass and calls itself after each yes. With conflicts in slots 0 and 2
// and a press on slot 1, the first yes clears 0, the second clears 2, and the third pass finds -1
// and places the skill. A no ends the chain before Place.
void UiSkillSlotSettingBoard::OnClickSkillSlot(int slot) {
  SkillSlotPlacement& p = placement();
  const int skill = currentSelectedSkillIdx;
  const int conflict = p.FirstConflict(skill);
  if (conflict != -1) {
    PopupManager::Instance().ShowYesNoPopup(CommonString::Notice, ConflictText,
                                            [this, conflict, slot, alive = engine::Ref<UiSkillSlotSettingBoard>(this)] {
                                              // The question can be answered after the board is
                                              // gone, so the reference is tested before any member
                                              // is touched.
                                              if (!alive) return;
                                              placement().ClearSlot(conflict);
                                              RefreshIcons();
                                              OnClickSkillSlot(slot);
                                            },
                                            {});
    return;
  }
  // Handed over before Place, so the hook is in position when the placement is stored.
  p.beforeStore = beforeSlotChange;
  // The icons stay as they are when Place returns false.
  if (p.Place(skill, slot)) RefreshIcons();
}

// Walks the icons, not the stored list: a list shorter than the icons reads as -1 for the rest.
// Both -1 and a skill without an icon sprite show emptyIcon.
void UiSkillSlotSettingBoard::RefreshIcons() {
  const std::vector<int>& slots = placement().selectedSkillIdx;
  for (size_t k = 0; k < skillSlots.size(); ++k) {
    const int id = k < slots.size() ? slots[k] : -1;
    const auto sprite = id == -1 ? std::nullopt : CommonResourceContainer::GetSkillIconSprite(id);
    skillSlots[k]->sprite = sprite.value_or(emptyIcon);
  }
}

void UiSkillSlotSettingBoard::Close() { gameObject().SetActive(false); }

UiSkillSlotSettingBoard::UiSkillSlotSettingBoard(Parts parts)
    : skillSlots(std::move(parts.skillSlots)),
      emptyIcon(std::move(parts.emptyIcon)),
      guideText(&parts.guideText),
      beforeSlotChange(std::move(parts.beforeSlotChange)) {}

// Creates the slots first, then the board, then the press handlers, which need the board. The
// result stays hidden until Open.
UiSkillSlotSettingBoard& UiSkillSlotSettingBoard::Build(engine::Transform& parent,
                                                        std::function<void()> beforeSlotChange) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiSkillSlotSettingBoard");
  UiStyle::RectOf(root).Stretch();
  auto& dim = root.AddComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.55f};
  engine::Image& frame = UiStyle::Panel(root.transform(), "Panel", {760, 400});
  UiStyle::RectOf(UiStyle::TitleBand(frame.transform(), "스킬 슬롯 설정").transform().parent()->gameObject())
      .sizeDelta.x = -300;
  engine::Transform& panel = frame.transform();
  engine::Button& close = UiStyle::TextButton(panel, "CloseButton", "닫기", {120, 76}, UiStyle::ButtonColor::Red);
  UiStyle::RectOf(close.gameObject()).Place({1, 1}, {-6, 6}, {120, 76});
  engine::Text& guide = UiStyle::Label(panel, "Guide", "", 22, engine::TextAlignH::Center, true);
  UiStyle::RectOf(guide.gameObject()).Place({0.5f, 1}, {0, -86}, {700, 36});
  std::vector<engine::Image*> icons;
  std::vector<engine::Button*> slotButtons;
  for (int k = 0; k < 4; ++k) {
    engine::GameObject& slot = UiStyle::Node(panel, "Slot" + std::to_string(k + 1));
    // Centres the row: k from 0 to 3 gives x of -240, -80, 80 and 240. Slots 136 wide at steps of
    // 160 leave gaps of 24.
    UiStyle::RectOf(slot).Place({0.5f, 0.5f}, {(k - 1.5f) * 160, -30}, {136, 136});
    auto& back = slot.AddComponent<engine::Image>();
    back.color = UiStyle::kInset;
    back.cornerRadius = 16;
    back.frameColor = UiStyle::kGold;
    back.frameWidth = 3;
    slotButtons.push_back(&slot.AddComponent<engine::Button>());
    engine::GameObject& icon = UiStyle::Node(slot.transform(), "Icon");
    UiStyle::RectOf(icon).Stretch(10, 10, 10, 10);
    auto& iconImage = icon.AddComponent<engine::Image>();
    iconImage.preserveAspect = true;
    // The icon lies over the slot's button and would otherwise take its presses.
    iconImage.raycastTarget = false;
    icons.push_back(&iconImage);
    engine::Text& number =
        UiStyle::Label(slot.transform(), "Number", std::to_string(k + 1), 22, engine::TextAlignH::Center, true);
    UiStyle::RectOf(number.gameObject()).Place({0.5f, 0}, {0, -38}, {60, 32});
    number.outline = 2;
  }
  auto& board = root.AddComponent<UiSkillSlotSettingBoard>(
      Parts{std::move(icons), "images/ui/skill_slot", guide, std::move(beforeSlotChange)});
  board.Own(close.onClick.Subscribe([&board] { board.Close(); }));
  // Slots count from 0 in the handlers and from 1 on screen, so the one labelled 1 sends 0. k is
  // captured by value because it changes with each turn of the loop.
  for (int k = 0; k < 4; ++k) {
    board.Own(slotButtons[static_cast<size_t>(k)]->onClick.Subscribe([&board, k] { board.OnClickSkillSlot(k); }));
  }
  root.SetActive(false);
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
