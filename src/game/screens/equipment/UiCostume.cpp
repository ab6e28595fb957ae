/*
 * Lists the sheet's costumes beside a board that shows the chosen one. Build makes the list and
 * the board, and Initialize fills the list and picks what to show first. A tap on a cell comes
 * back through the callback given to it, which moves the selection frame and then loads the
 * costume into the board.
 */
#include "game/screens/equipment/UiCostume.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiCostumeAbilityBoard.h"
#include "game/screens/equipment/UiCostumeCell.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;

}  // namespace

void UiCostume::OnEnable() { transform().SetAsLastSibling(); }

void UiCostume::Initialize() {
  // Cells are destroyed before their pointers are dropped, so a repeated call doesn't leave a
  // second set in the list.
  for (UiCostumeCell* c : uiCostumeCells) c->gameObject().scene().Destroy(c->gameObject());
  uiCostumeCells.clear();
  const int worn = DatabaseManager::Instance().equipmentTable.Value(EquipmentTable::Costume);
  // Taken by reference on purpose: the board keeps the row's address, which a loop copy would
  // leave dangling.
  for (const CostumeData& row : TableManager::Instance().Costume().dataArray) {
    UiCostumeCell& cell = UiCostumeCell::Build(*cellParent, [this](const CostumeData& costume) {
      WhenSelectIdxChanged(costume.id);
      abilityBoard->Initialize(costume);
    });
    cell.Initialize(row);
    uiCostumeCells.push_back(&cell);
    if (row.id == worn) abilityBoard->Initialize(row);
  }
  // Falls back to the first costume when no row matches the worn id and the board has shown
  // nothing yet.
  if (abilityBoard->costumeData == nullptr && !uiCostumeCells.empty())
    abilityBoard->Initialize(*uiCostumeCells.front()->costumeData);
  WhenSelectIdxChanged(abilityBoard->costumeData != nullptr ? abilityBoard->costumeData->id : worn);
}

// The costume id is matched against the cell's position, so ids have to count up from 0 in sheet
// order: id 2 lights the third cell.
void UiCostume::WhenSelectIdxChanged(int idx) {
  for (size_t i = 0; i < uiCostumeCells.size(); ++i) {
    uiCostumeCells[i]->selectframe->SetActive(static_cast<int>(i) == idx);
  }
}

UiCostume& UiCostume::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiCostume", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  engine::ScrollRect& list = UiStyle::ScrollList(panel, "CostumeList", {380, 572}, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -80}, {380, 572});
  UiCostumeAbilityBoard& board = UiCostumeAbilityBoard::Build(panel, frame.root.transform());
  UiStyle::RectOf(board.gameObject()).Place({1, 1}, {-20, -80}, {780, 572});
  return AddScreen<UiCostume>(frame, list.content->gameObject().transform(), board);
}

}  // namespace mageborn
