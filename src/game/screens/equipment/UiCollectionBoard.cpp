/*
 * Builds the collection screen, with one tab for monsters and one for magic books, and fills both
 * lists with cells. Build makes the frame, the tab buttons and two empty scroll lists, and hands
 * the lists' content transforms to the board. Start then walks the sheets and adds one cell per
 * row under the matching parent. Buttons, pages and parents share one index, 0 for monsters and 1
 * for books, and the tab strip relies on it.
 */
#include "game/screens/equipment/UiCollectionBoard.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/CollectionTable.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/equipment/UiCollectionCell.h"
#include "game/screens/equipment/UiMagicBookCollectCell.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/shell/UiManagerDescription.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
constexpr engine::Vec2 kList{1180, 492};

}  // namespace

void UiCollectionBoard::Start() {
  TableManager& tables = TableManager::Instance();
  tables.EnemyData();
  int position = 0;
  for (const EnemyTableData& row : tables.EnemyTable().dataArray) {
    // Rows left out here use up no position, so the listed cells are numbered without gaps.
    if (!CollectionTable::IsListed(row)) continue;
    UiCollectionCell& cell = UiCollectionCell::Build(*cellParent);
    cell.Initialize(row, position++);
    cells.push_back(&cell);
  }
  for (const MagicBookData& row : tables.MagicBookTable().dataArray) {
    UiMagicBookCollectCell& cell = UiMagicBookCollectCell::Build(*magicBookCellParent);
    cell.Initialize(row);
    magicBookCells.push_back(&cell);
  }
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::monsterCollection);
}

void UiCollectionBoard::OnEnable() { transform().SetAsLastSibling(); }

UiCollectionBoard& UiCollectionBoard::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiCollectionBoard", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  const char* labels[] = {"몬스터 도감", "마법서 도감"};
  engine::Transform* parents[2] = {};
  std::vector<engine::Button*> tabButtons;
  std::vector<engine::Image*> tabImages;
  std::vector<engine::GameObject*> pages;
  for (int i = 0; i < 2; ++i) {
    engine::Button& tab =
        UiStyle::TextButton(panel, std::string("Tab_") + labels[i], labels[i], {244, 66}, UiStyle::ButtonColor::Purple);
    // The tabs start at 20 and 272; with a width of 244 that leaves 8 between them.
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + i * 252.f, -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabButtons.push_back(&tab);
    tabImages.push_back(tab.gameObject().GetComponent<engine::Image>());
    engine::ScrollRect& list = UiStyle::ScrollList(panel, std::string("List_") + labels[i], kList, 8);
    // Both lists take the same place, as the tab strip shows one page at a time.
    UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -160}, kList);
    pages.push_back(&list.gameObject());
    parents[i] = &list.content->gameObject().transform();
  }
  // The images and pages move into the strip; the buttons stay here because their clicks are
  // hooked up below.
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages), std::move(pages));
  auto& board = AddScreen<UiCollectionBoard>(frame, tabs, *parents[0], *parents[1]);
  // The strip is captured by reference, which holds after Build returns because it is a component
  // of the panel. The index is copied, so each button keeps its own.
  for (int i = 0; i < 2; ++i) board.Own(tabButtons[i]->onClick.Subscribe([&tabs, i] { tabs.OnSelect(i); }));
  // The lists are still empty at this point; the monster cells attach their own sounds when Start
  // builds them.
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
