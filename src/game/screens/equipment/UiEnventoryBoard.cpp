/*
 * Fills three lists with a cell for each weapon, magic book and pet row, and keeps the panel
 * beside them matched to the open tab. Build lays out the nodes and ties tabs and details to the
 * board, Start makes the cells, and OnSelectTab switches between item details and the pet panel.
 * Clicks on weapons and books go through OnClickWeaponView, while changes to the worn pet go to
 * RefreshCells. RefreshCells redraws from the stored data and from which panels are active, so
 * callers set the panels first and refresh last.
 */
#include "game/screens/equipment/UiEnventoryBoard.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PetServerData.h"
#include "game/data/sheets/PetTableData.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/screens/equipment/PetRental.h"
#include "game/screens/equipment/UiInventoryWeaponView.h"
#include "game/screens/equipment/UiPetView.h"
#include "game/screens/equipment/UiWeaponDetailView.h"
#include "game/screens/growth/UiSkillDescriptionPopup.h"
#include "game/screens/shell/SeletableTab.h"

namespace mageborn {

namespace {

using engine::UiStyle;

constexpr engine::Vec2 kSize = UiGrowthScreen::FullSize;
constexpr engine::Vec2 kList{760, 340};
// The pet list's height of 492 is the 340 of the other lists, these 144 and 8 more.
constexpr engine::Vec2 kWornStrip{760, 144};
// The pets have no worn-item strip under their list.
constexpr engine::Vec2 kPetList{760, 492};

}  // namespace

// Makes the cells before anything else, since the subscriptions and the closing OpenWorn all lead
// to RefreshCells, which walks the three containers. The cells keep the addresses of the sheet
// rows, not copies.
void UiEnventoryBoard::Start() {
  // One handler serves both lists: a weapon cell is set up with a null book and a book cell with a
  // null weapon, so the null argument tells the details which kind was clicked.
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
  for (const PetTableData& row : TableManager::Instance().PetTable().dataArray) {
    UiPetView& cell = UiPetView::Build(*viewParentPet, [this] { RefreshCells(); });
    cell.Initialize(row);
    petViewContainer.push_back(&cell);
  }
  if (auto* worn = DatabaseManager::Instance().equipmentTable.GetTableData(EquipmentTable::Pet))
    Own(worn->SubscribeChanges([this](int) { RefreshCells(); }));
  // A rental ending in an ad, or running out, leaves the worn slot as it was: the panel follows
  // the pets' own records too.
  for (const PetTableData& row : TableManager::Instance().PetTable().dataArray) {
    // A pet without a record is passed over; it simply has nothing to follow.
    if (PetServerData* record = DatabaseManager::Instance().petTable.Find(row.stringid)) {
      Own(record->hasItem.SubscribeChanges([this](int) { RefreshPetInfo(); }));
      Own(record->remainSec.SubscribeChanges([this](int) { RefreshPetInfo(); }));
    }
  }
  OpenWorn(false);
}

// Looks for the cell whose id equals the worn id and opens it as if it had been clicked. With ids
// 1, 2 and 3 and 2 worn, the second cell opens; with a worn id that matches none, the first one
// stays chosen. An empty list leaves the details as they were.
void UiEnventoryBoard::OpenWorn(bool magicBook) {
  const std::vector<UiInventoryWeaponView*>& cells = magicBook ? magicBookViewContainer : weaponViewContainer;
  if (cells.empty()) return;
  const int worn =
      DatabaseManager::Instance().equipmentTable.Value(magicBook ? EquipmentTable::MagicBook : EquipmentTable::Weapon);
  const UiInventoryWeaponView* shown = cells[0];
  for (const UiInventoryWeaponView* c : cells) {
    // Only the pointer of the list's own kind may be read here, because Start gives the cell null
    // for the other.
    if ((magicBook ? c->magicBookData->id : c->weaponData->id) == worn) shown = c;
  }
  OnClickWeaponView(shown->weaponData, shown->magicBookData);
}

// Moves the board behind its siblings in order, so that it is drawn over them, and catches up with
// whatever changed while it was hidden. Before Start has made the cells, the loops in RefreshCells
// have nothing to walk.
void UiEnventoryBoard::OnEnable() {
  transform().SetAsLastSibling();
  RefreshCells();
}

// The refresh comes after Initialize because the empty-book line depends on which item the details
// now hold.
void UiEnventoryBoard::OnClickWeaponView(const WeaponData* weaponData, const MagicBookData* magicBookData) {
  uiWeaponDetailView->gameObject().SetActive(true);
  uiWeaponDetailView->Initialize(weaponData, magicBookData);
  RefreshCells();
}

void UiEnventoryBoard::RefreshCells() {
  for (UiInventoryWeaponView* c : weaponViewContainer) c->Refresh();
  for (UiInventoryWeaponView* c : magicBookViewContainer) c->Refresh();
  for (UiPetView* c : petViewContainer) c->UpdateUi();
  if (uiWeaponDetailView->weaponDetailViewSub != nullptr) {
    // Where the worn book would be: a line instead of a bare frame.
    const bool books = uiWeaponDetailView->magicBookData != nullptr && !petInfo->activeSelf();
    // The line and the strip share one place: the line shows only while the strip is hidden.
    wornEmpty->SetActive(books && !uiWeaponDetailView->weaponDetailViewSub->gameObject().activeSelf());
  }
  RefreshPetInfo();
}

// Works from the worn id alone: no sheet row for it, or a rental that is not usable, both give the
// text for no pet and hide the icon. The general lines about pets follow in either case.
void UiEnventoryBoard::RefreshPetInfo() {
  DatabaseManager& db = DatabaseManager::Instance();
  const PetTableData* worn = TableManager::Instance().PetDatas().Find(db.equipmentTable.Value(EquipmentTable::Pet));
  // The null test must come first, as PetRental takes the row by reference. A pet whose time has
  // run out can still be in the worn slot, so being worn is not enough.
  const bool out = worn != nullptr && PetRental(db, *worn).Usable();
  petInfoIcon->gameObject().SetActive(out);
  if (out) petInfoIcon->sprite = "images/icon/pet/pet_" + std::to_string(worn->id);
  std::string text = out ? "<color=#f5c761ff>" + worn->name + "</color>\n" + PetRental(db, *worn).EffectText() + "\n\n"
                         : "장착한 펫이 없습니다.\n\n";
  text +=
      "펫은 필드에서 마법사를 따라다니며 떨어진 마석을 주워 옵니다. 대여한 펫의 시간은 필드에 나와 있는 동안 줄어듭니다.";
  // The rental's seconds tick through here: the text is only set again when it changes.
  if (petInfoText->text != text) petInfoText->text = text;
}

// The index is the tab's place in Build: 0 weapons, 1 magic books, 2 pets. OpenWorn may switch the
// details on, so their final state is set after it.
void UiEnventoryBoard::OnSelectTab(int index) {
  tabs->OnSelect(index);
  // Each list opens on its worn item (or its first), so the details match the list shown.
  if (index == 0 && uiWeaponDetailView->weaponData == nullptr) OpenWorn(false);
  // Going from weapons to books finds no book in the details and opens the worn one. Pressing the
  // books tab again finds one there and keeps the player's choice.
  if (index == 1 && uiWeaponDetailView->magicBookData == nullptr) OpenWorn(true);
  const bool pets = index == 2;
  uiWeaponDetailView->gameObject().SetActive(!pets);
  // The strip is a child of the panel, not of the details, so hiding the details does not hide it.
  if (pets && uiWeaponDetailView->weaponDetailViewSub != nullptr)
    uiWeaponDetailView->weaponDetailViewSub->gameObject().SetActive(false);
  // Must be set before RefreshCells, which reads it to decide on the empty-book line.
  petInfo->SetActive(pets);
  RefreshCells();
}

// Makes the parts from the inside out: lists, tabs, details and pet panel exist before the board,
// because Parts holds references and the board's pointers cannot be set later.
UiEnventoryBoard& UiEnventoryBoard::Build(engine::Transform& parent) {
  const Frame frame = BuildEmptyFrame(parent, "UiEnventoryBoard", Title, kSize);
  engine::Transform& panel = frame.panel.transform();
  const char* labels[] = {"무기", "마법서", "펫"};
  engine::Transform* parents[3] = {};
  std::vector<engine::Button*> tabButtons;
  std::vector<engine::Image*> tabImages;
  std::vector<engine::GameObject*> pages;
  // The order of the labels is the order of pages, parents and tab indexes too; changing it means
  // changing OnSelectTab and the Parts below.
  for (int i = 0; i < 3; ++i) {
    engine::Button& tab =
        UiStyle::TextButton(panel, std::string("Tab_") + labels[i], labels[i], {244, 66}, UiStyle::ButtonColor::Purple);
    // Tabs 244 wide at steps of 252 leave gaps of 8, with left edges at 20, 272 and 524.
    UiStyle::RectOf(tab.gameObject()).Place({0, 1}, {20 + i * 252.f, -80}, {244, 66});
    if (auto* label = tab.gameObject().GetComponentInChildren<engine::Text>(true)) label->fontSize = 24;
    tabImages.push_back(tab.gameObject().GetComponent<engine::Image>());
    tabButtons.push_back(&tab);
    const engine::Vec2 size = i == 2 ? kPetList : kList;
    engine::ScrollRect& list = UiStyle::ScrollList(panel, std::string("List_") + labels[i], size, 8);
    UiStyle::RectOf(list.gameObject()).Place({0, 1}, {20, -160}, size);
    pages.push_back(&list.gameObject());
    parents[i] = &list.content->gameObject().transform();
  }
  auto& tabs = panel.gameObject().AddComponent<SeletableTab>(std::move(tabImages), std::move(pages));
  // Built first to be handed to the details; the strip then moves back behind them on the panel.
  UiWeaponDetailView& worn = UiWeaponDetailView::BuildSub(panel, kWornStrip);
  UiStyle::RectOf(worn.gameObject()).Place({0, 0}, {20, 28}, kWornStrip);
  // Over the whole bag, like the skill board's.
  UiSkillDescriptionPopup& skillPopup = UiSkillDescriptionPopup::Build(frame.root.transform());
  skillPopup.gameObject().SetActive(false);
  UiWeaponDetailView& detail = UiWeaponDetailView::Build(panel, worn, skillPopup);
  UiStyle::RectOf(detail.gameObject()).Place({1, 1}, {-20, -80}, {410, 572});
  worn.transform().SetAsLastSibling();
  engine::GameObject& none = UiStyle::Node(panel, "NoWornMagicBook");
  UiStyle::InsetFrame(none);
  UiStyle::RectOf(none).Place({0, 0}, {20, 28}, kWornStrip);
  engine::Text& noneText =
      UiStyle::Label(none.transform(), "Text", "장착한 마법서가 없습니다.", 22, engine::TextAlignH::Center);
  UiStyle::RectOf(noneText.gameObject()).Stretch();
  none.SetActive(false);

  engine::GameObject& info = UiStyle::Node(panel, "PetInfo");
  UiStyle::InsetFrame(info);
  // The same place and size as the details, which OnSelectTab hides whenever this panel is shown.
  UiStyle::RectOf(info).Place({1, 1}, {-20, -80}, {410, 572});
  engine::Text& infoTitle =
      UiStyle::Label(info.transform(), "Title", "장착중인 펫", 24, engine::TextAlignH::Center, true);
  UiStyle::RectOf(infoTitle.gameObject()).Place({0.5f, 1}, {0, -8}, {390, 34});
  infoTitle.color = UiStyle::kGold;
  engine::GameObject& iconNode = UiStyle::Node(info.transform(), "WornPet");
  UiStyle::RectOf(iconNode).Place({0.5f, 1}, {0, -50}, {160, 160});
  auto& icon = iconNode.AddComponent<engine::Image>();
  icon.raycastTarget = false;
  engine::Text& infoText = UiStyle::Label(info.transform(), "Text", "", 19, engine::TextAlignH::Center);
  infoText.alignV = engine::TextAlignV::Top;
  infoText.wrap = true;
  // The text starts 226 below the top, clear of the icon, which ends at 50 + 160 = 210.
  UiStyle::RectOf(infoText.gameObject()).Stretch(20, 20, 20, 226);
  info.SetActive(false);
  const Parts parts{
      .tabs = tabs,
      .viewParentWeapon = *parents[0],
      .viewParentMagicBook = *parents[1],
      .viewParentPet = *parents[2],
      .uiWeaponDetailView = detail,
      .wornEmpty = none,
      .petInfo = info,
      .petInfoIcon = icon,
      .petInfoText = infoText,
  };
  auto& board = AddScreen<UiEnventoryBoard>(frame, parts);
  // The index is captured by value, so each button keeps its own number after the loop has ended.
  for (int i = 0; i < 3; ++i)
    board.Own(tabButtons[static_cast<size_t>(i)]->onClick.Subscribe([&board, i] { board.OnSelectTab(i); }));
  // A change made in the details can alter what the cells show, so they are redrawn from here.
  board.Own(detail.changed.Subscribe([&board] { board.RefreshCells(); }));
  ButtonSoundPlayer::AttachAll(board.transform());
  return board;
}

}  // namespace mageborn
