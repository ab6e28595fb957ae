/*
 * Shows one skill as a list row and offers three actions: open its details, choose a slot, or take
 * it out of its slot. Build makes the widgets and an empty cell, and Initialize must follow to
 * bind a table row and the two callbacks. From then on the cell listens to the skill's awakening
 * count, its level and the slot list, and redraws its changing parts through Refresh. Details and
 * slot choice are handed to the callbacks, while removal goes straight to the skill table.
 */
#include "game/screens/growth/UiSkillCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonResourceContainer.h"
#include "game/screens/growth/SkillTexts.h"

namespace mageborn {

// The parts arrive as references and are kept as pointers. The slot button's label is already a
// pointer and may be null, which is why Refresh checks it.
UiSkillCell::UiSkillCell(Parts parts)
    : skillIcon(&parts.skillIcon),
      skillFrame(&parts.skillFrame),
      skillName(&parts.skillName),
      skillDescription(&parts.skillDescription),
      setSlotButton(&parts.setSlotButton),
      slotButtonDesc(parts.slotButtonDesc),
      levelDescription(&parts.levelDescription),
      removeInSlotButton(&parts.removeInSlotButton),
      descriptionButton(&parts.descriptionButton),
      beforeSlotChange(std::move(parts.beforeSlotChange)) {}

// Meant to run once per cell: another call would add a second set of subscriptions on top of the
// first.
void UiSkillCell::Initialize(const SkillTableData& data, std::function<void(int)> onClickSlotSettingButton,
                             std::function<void(const SkillTableData&)> showDescriptionPopup) {
  // Only the address is kept, so the table row must outlive the cell.
  row = &data;
  onClickSlotSettingButton_ = std::move(onClickSlotSettingButton);
  showDescriptionPopup_ = std::move(showDescriptionPopup);
  if (skillIcon) skillIcon->sprite = CommonResourceContainer::GetSkillIconSprite(data);
  if (skillFrame) skillFrame->sprite = SkillTexts::GradeFrame(data);
  if (skillName) skillName->text = SkillTexts::Name(data);
  if (skillDescription) skillDescription->text = data.skilldesc;
  SkillServerTable& skills = DatabaseManager::Instance().skillServerTable;
  // The level line shows level and cap. A level-up changes the first and an awakening the second,
  // so both columns are watched.
  for (const char* column : {SkillServerTable::SkillAwakeNum, SkillServerTable::SkillLevel}) {
    auto& cells = skills.List(column);
    // The skill id is used directly as the index into the column. An id outside it gets no
    // subscription here, but the cell still refreshes when the slots change.
    if (data.id >= 0 && static_cast<size_t>(data.id) < cells.size()) {
      Own(cells[static_cast<size_t>(data.id)].Subscribe([this](int) { Refresh(); }));
    }
  }
  // Slots can also change from the slot board or another cell, and the remove button has to
  // follow.
  Own(skills.whenSelectedSkillIdxChanged.Subscribe([this](const std::vector<int>&) { Refresh(); }));
  if (setSlotButton) Own(setSlotButton->onClick.Subscribe([this] { OnClickSlotSettingButton(); }));
  if (removeInSlotButton) Own(removeInSlotButton->onClick.Subscribe([this] { OnClickRemoveButton(); }));
  if (descriptionButton) Own(descriptionButton->onClick.Subscribe([this] { ShowSkillDescriptionPopup(); }));
  // Fills the level and sets the buttons at once, without waiting for a first change.
  Refresh();
}

void UiSkillCell::Refresh() {
  if (row == nullptr) return;
  const SkillServerTable& skills = DatabaseManager::Instance().skillServerTable;
  const int cap = skills.GetSkillMaxLevel(row->id);
  if (levelDescription) levelDescription->text = SkillTexts::Level(skills.GetSkillCurrentLevel(row->id), cap);
  // A cap of 0 means not learned: the slot button is disabled with its other label and the remove
  // button is hidden. With cap 10 and level 3 the line reads "LV : 3/10" and the slot button
  // works.
  const bool learned = cap > 0;
  if (setSlotButton) setSlotButton->interactable = learned;
  if (slotButtonDesc) slotButtonDesc->text = learned ? SlotLabel : NotLearnedLabel;
  // Shown only while the skill sits in a slot, as there is nothing to remove otherwise.
  if (removeInSlotButton) removeInSlotButton->gameObject().SetActive(learned && skills.AlreadyEquipedSkill(row->id));
}

void UiSkillCell::OnClickSlotSettingButton() {
  if (row != nullptr && onClickSlotSettingButton_) onClickSlotSettingButton_(row->id);
}

void UiSkillCell::OnClickRemoveButton() {
  if (row == nullptr) return;
  // Runs before the removal, because the queued casts it drops were made for the slots as they
  // still are.
  if (beforeSlotChange) beforeSlotChange();
  // No Refresh follows here; the redraw is left to the slot subscription made in Initialize.
  DatabaseManager::Instance().skillServerTable.RemoveSkillInEquipList(row->id);
}

void UiSkillCell::ShowSkillDescriptionPopup() {
  if (row != nullptr && showDescriptionPopup_) showDescriptionPopup_(*row);
}

// The returned cell has blank texts and no skill yet; until Initialize binds one, Refresh and the
// click handlers do nothing.
UiSkillCell& UiSkillCell::Build(engine::Transform& parent, std::function<void()> beforeSlotChange) {
  using engine::UiStyle;
  engine::GameObject& root = UiStyle::Node(parent, "UiSkillCell");
  UiStyle::RectOf(root).sizeDelta = {760, 112};
  root.AddComponent<engine::LayoutElement>().preferredHeight = 112;
  auto& back = root.AddComponent<engine::Image>();
  back.color = engine::Color{0.16f, 0.12f, 0.22f, 0.95f};
  back.cornerRadius = 14;
  back.frameColor = UiStyle::kGoldDark;
  back.frameWidth = 2;
  // The whole row opens the skill's details; its own buttons sit on top of it.
  auto& details = root.AddComponent<engine::Button>();
  // A scale of 1 keeps the wide row from shrinking under the finger.
  details.pressedScale = 1.0f;

  engine::GameObject& iconFrame = UiStyle::Node(root.transform(), "IconFrame");
  UiStyle::RectOf(iconFrame).Place({0, 0.5f}, {12, 0}, {88, 88});
  auto& frame = iconFrame.AddComponent<engine::Image>();
  frame.fallbackColor = UiStyle::kInset;
  frame.cornerRadius = 12;
  // The frame, like the icon inside it, lets touches through, so tapping the picture also opens
  // the details.
  frame.raycastTarget = false;
  engine::GameObject& icon = UiStyle::Node(iconFrame.transform(), "Icon");
  UiStyle::RectOf(icon).Stretch(12, 12, 12, 12);
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;

  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {112, -8}, {300, 36});
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(level.gameObject()).Place({0, 1}, {420, -12}, {130, 30});
  level.color = UiStyle::kGold;
  engine::Text& description = UiStyle::Label(root.transform(), "Description", "", 18, engine::TextAlignH::Left);
  description.alignV = engine::TextAlignV::Top;
  UiStyle::RectOf(description.gameObject()).Place({0, 0}, {112, 8}, {440, 54});

  engine::Button& remove =
      UiStyle::TextButton(root.transform(), "RemoveButton", "해제", {96, 88}, UiStyle::ButtonColor::Red);
  // The offset of 176 leaves room for the slot button to its right: a margin of 12, its width of
  // 156 and a gap of 8.
  UiStyle::RectOf(remove.gameObject()).Place({1, 0.5f}, {-176, 0}, {96, 88});
  if (auto* label = remove.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 22;
  engine::Button& slot =
      UiStyle::TextButton(root.transform(), "SlotButton", SlotLabel, {156, 88}, UiStyle::ButtonColor::Blue);
  UiStyle::RectOf(slot.gameObject()).Place({1, 0.5f}, {-12, 0}, {156, 88});
  // Kept for the cell, since Refresh swaps this text between the two labels.
  engine::Text* slotLabel = slot.gameObject().GetComponentInChildren<engine::Text>(true);
  if (slotLabel) slotLabel->fontSize = 22;
  // The parts are passed by position. Name, description and level are all texts, so swapping two
  // of them would still compile and put the wrong text in each place.
  auto& cell = root.AddComponent<UiSkillCell>(
      Parts{iconImage, frame, name, description, slot, slotLabel, level, remove, details, std::move(beforeSlotChange)});
  // Comes last, when the row's own button and the two on top of it are all in place.
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
