/*
 * Assembles the skill screen and passes clicks from its skill cells on to the details popup or the
 * slot board. Build creates the list, the side panel and both overlays first, since the screen
 * takes them in its constructor. The cells are made once, on Start, and keep themselves up to date
 * afterwards. The cells and the slot board share one hook that clears queued auto-hunt casts
 * before a slot changes.
 */
#include "game/screens/growth/UiSkillBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/growth/UiSkillCell.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "game/screens/growth/UiSkillPointResetButton.h"
#include "game/screens/growth/UiSkillSlotSettingBoard.h"
#include "game/screens/growth/UiStatusIndicator.h"

namespace mageborn {

namespace {

// A slot change while auto-hunt runs drops the casts it had queued for the old slots.
void ForgetQueuedCasts() {
  AutoManager& autoManager = AutoManager::Instance();
  if (autoManager.IsAutoMode()) autoManager.ForgetQueuedCasts();
}

}  // namespace

void UiSkillBoard::Start() { UpdateView(); }

// Moves the screen behind its siblings in order each time it opens, so that it is drawn over them.
void UiSkillBoard::OnEnable() { transform().SetAsLastSibling(); }

void UiSkillBoard::UpdateView() {
  // Fills the list only once; without the check for existing cells a second call would add each
  // skill again.
  if (cellParent == nullptr || !cells.empty()) return;
  std::vector<const SkillTableData*> rows;
  // Pointers into the table are collected and later kept by the cells, so the table's rows must
  // stay in place while the screen exists.
  for (const SkillTableData& row : TableManager::Instance().SkillTable().dataArray) rows.push_back(&row);
  // Stable, so skills with equal display order keep their table order: ids 10, 11, 12 with orders
  // 2, 1, 2 come out as 11, 10, 12.
  std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->displayorder < b->displayorder; });
  for (const SkillTableData* row : rows) {
    UiSkillCell& cell = UiSkillCell::Build(*cellParent, &ForgetQueuedCasts);
    cell.Initialize(
        *row, [this](int id) { OnCliCkSlotSettingButton(id); },
        [this](const SkillTableData& r) { ShowSkillDescriptionPopup(r); });
    cells.push_back(&cell);
  }
}

// Gives null for an unknown id, and for every id until UpdateView has made the cells.
UiSkillCell* UiSkillBoard::Find(int skillId) const {
  for (UiSkillCell* c : cells) {
    if (c->row != nullptr && c->row->id == skillId) return c;
  }
  return nullptr;
}

void UiSkillBoard::ShowSkillDescriptionPopup(const SkillTableData& row) {
  if (descriptionPopup != nullptr) descriptionPopup->Initialize(row);
}

void UiSkillBoard::OnCliCkSlotSettingButton(int skillId) {
  if (slotSettingBoard != nullptr) slotSettingBoard->Open(skillId);
}

UiSkillBoard& UiSkillBoard::Build(engine::Transform& parent) {
  using engine::UiStyle;
  const Frame frame = BuildEmptyFrame(parent, "UiSkillBoard", Title, FullSize);
  engine::Transform& panel = frame.panel.transform();
  engine::ScrollRect& list = UiStyle::ScrollList(panel, "SkillList", {880, 576}, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -84}, {880, 576});

  engine::GameObject& side = UiStyle::Node(panel, "Side");
  UiStyle::RectOf(side).Place({1, 1}, {-20, -84}, {290, 576});
  UiStyle::InsetFrame(side);
  engine::Text& points = UiStyle::Label(side.transform(), "SkillPoints", "", 22, engine::TextAlignH::Center, true);
  UiStyle::RectOf(points.gameObject()).Place({0.5f, 1}, {0, -20}, {270, 36});
  points.color = UiStyle::kGold;
  points.gameObject().AddComponent<UiStatusIndicator>(points, "SkillPoint", "남은 스킬 포인트 : ");
  engine::Text& hint = UiStyle::Label(side.transform(), "Hint", "스킬을 누르면 레벨업과\n각성을 할 수 있습니다.", 18,
                                      engine::TextAlignH::Center);
  UiStyle::RectOf(hint.gameObject()).Place({0.5f, 1}, {0, -70}, {270, 60});
  UiSkillPointResetButton& reset = UiSkillPointResetButton::Build(side.transform());
  UiStyle::RectOf(reset.gameObject()).Place({0.5f, 0}, {0, 20}, {230, 88});

  // Both overlays hang on the root, not the panel, and are made after it, so they lie over the
  // list and the side panel.
  UiSkillDescriptionPopup& details = UiSkillDescriptionPopup::Build(frame.root.transform());
  UiSkillSlotSettingBoard& slots = UiSkillSlotSettingBoard::Build(frame.root.transform(), &ForgetQueuedCasts);
  // Cells go into the scroll list's content, not the list itself, so that they scroll.
  return AddScreen<UiSkillBoard>(frame, list.content->gameObject().transform(), details, slots);
}

}  // namespace mageborn
