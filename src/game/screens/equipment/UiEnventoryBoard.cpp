#include "game/screens/equipment/UiEnventoryBoard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/equipment/UiInventoryWeaponView.h"
#include "game/screens/equipment/UiWeaponDetailView.h"
#include "game/screens/shell/SeletableTab.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize{1220, 680};
constexpr engine::Vec2 kList{760, 492};

}  // namespace

void UiEnventoryBoard::Start() {
  auto open = [this](const WeaponData* w, const MagicBookData* m) { OnClickWeaponView(w, m); };
  for (const WeaponData& row : TableManager::Instance().WeaponTable().dataArray) {
    UiInventoryWeaponView& cell = UiInventoryWeaponView::Build(*viewParentWeapon);
    cell.Initialize(&row, nullptr, open);
    weaponViewContainer.push_back(&cell);
  }
  for (const MagicBookData& row : TableManager::Instance().MagicBookTable().dataArray) {
    UiInventoryWeaponView& cell = UiInventoryWeaponView::Build(*viewParentMagicBook);
    cell.Initialize(nullptr, &row, open);
    magicBookViewContainer.push_back(&cell);
  }
  // The equipped weapon is shown first.
  const int equipped = DatabaseManager::Instance().equipmentTable.Value(EquipmentTable::Weapon);
  for (UiInventoryWeaponView* c : weaponViewContainer) {
    if (c->weaponData->id == equipped) OnClickWeaponView(c->weaponData, nullptr);
  }
  if (uiWeaponDetailView->weaponData == nullptr && !weaponViewContainer.empty())
    OnClickWeaponView(weaponViewContainer[0]->weaponData, nullptr);
}

void UiEnventoryBoard::OnEnable() {
  transform().SetAsLastSibling();
  RefreshCells();
}

void UiEnventoryBoard::OnClickWeaponView(const WeaponData* weaponData, const MagicBookData* magicBookData) {
  uiWeaponDetailView->gameObject().SetActive(true);
  uiWeaponDetailView->Initialize(weaponData, magicBookData);
  RefreshCells();
}

void UiEnventoryBoard::RefreshCells() {
  for (UiInventoryWeaponView* c : weaponViewContainer) c->Refresh();
  for (UiInventoryWeaponView* c : magicBookViewContainer) c->Refresh();
}

UiEnventoryBoard& UiEnventoryBoard::Build(engine::Transform& parent) {
  auto& board = BuildFrame<UiEnventoryBoard>(parent, "UiEnventoryBoard", Title, kSize);
  engine::Transform& panel = board.panel->transform();
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>();
  board.tabs = &tabs;
  const char* labels[] = {"무기", "마법서"};
  engine::Transform** parents[] = {&board.viewParentWeapon, &board.viewParentMagicBook};
  for (int i = 0; i < 2; ++i) {
    engine::Button& tab =
        UiStyle::TextButton(panel, std::string("Tab_") + labels[i], labels[i], {244, 66}, UiStyle::ButtonColor::Purple);
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + i * 252.f, -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabs.tabs.push_back(tab.gameObject().GetComponent<engine::Image>());
    board.Own(tab.onClick.Subscribe([&tabs, i] { tabs.OnSelect(i); }));
    engine::ScrollRect& list = UiStyle::ScrollList(panel, std::string("List_") + labels[i], kList, 8);
    UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -160}, kList);
    tabs.objects.push_back(&list.gameObject());
    *parents[i] = &list.content->gameObject().transform();
  }
  UiWeaponDetailView& detail = UiWeaponDetailView::Build(panel);
  UiStyle::RectOf(detail.gameObject()).Place({1, 1}, {-20, -80}, {410, 572});
  detail.changed = [&board] { board.RefreshCells(); };
  board.uiWeaponDetailView = &detail;
  return board;
}

}  // namespace mageborn
