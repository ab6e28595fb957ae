/*
 * Fills one row of the item list with either a weapon or a magic book and turns its presses into
 * callbacks or upgrades. Initialize stores the item, then Refresh works out the labels, mask and
 * button from a fresh ItemGrowth, so the row keeps no counts of its own. It subscribes to no
 * player data, so whoever changes the item must have Refresh called again. Build creates the nodes
 * first, then the component that points at them, then the click wiring.
 */
#include "game/screens/equipment/UiInventoryWeaponView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponView.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/data/sheets/WeaponData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/equipment/ItemGrowth.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

using engine::UiStyle;

namespace {
// The weapon wins when both are set; with no weapon, m is read, so one of the two must be
// non-null.
ItemGrowth GrowthOf(const WeaponData* w, const MagicBookData* m) {
  return w != nullptr ? ItemGrowth(DatabaseManager::Instance(), GachaKind::Weapon, w->id)
                      : ItemGrowth(DatabaseManager::Instance(), GachaKind::MagicBook, m->id);
}
}  // namespace

// Exactly the same rule as GrowthOf: pass a weapon, or a non-null magicBook, since the title is
// read from it. The pointers are kept, so the sheet rows must outlive the cell.
void UiInventoryWeaponView::Initialize(const WeaponData* weapon, const MagicBookData* magicBook,
                                       std::function<void(const WeaponData*, const MagicBookData*)> onClick) {
  weaponData = weapon;
  magicBookData = magicBook;
  onClickCallBack = std::move(onClick);
  title->text = weapon != nullptr ? weapon->name : magicBook->name;
  weaponView->Initialize(weapon, magicBook);
  Refresh();
}

void UiInventoryWeaponView::Refresh() {
  if (weaponData == nullptr && magicBookData == nullptr) return;
  const ItemGrowth item = GrowthOf(weaponData, magicBookData);
  equipText->SetActive(item.IsEquipped());
  hasMask->SetActive(!item.Owned());
  // The first test keeps a requirement of 0 from showing the button, as 0 copies would already
  // meet it. With a requirement of 5, 4 copies hide it and 5 show it.
  upgradeButton->SetActive(item.RequireUpgrade() > 0 && item.Copies() >= item.RequireUpgrade());
}

void UiInventoryWeaponView::OnClickIcon() {
  if (onClickCallBack) onClickCallBack(weaponData, magicBookData);
}

void UiInventoryWeaponView::OnClickUpgradeButton() {
  ItemGrowth item = GrowthOf(weaponData, magicBookData);
  // At the end of the upgrade chain the press ends in a message, with no upgrade and no callback.
  if (!item.HasNext()) {
    PopupManager::Instance().ShowAlarmMessage("더이상 승급이 불가능 합니다.");
    return;
  }
  item.Upgrade();
  // Reports the item through the same callback as a tap on the row. The row does not refresh
  // itself here, so showing the new counts is up to the receiver.
  OnClickIcon();
}

UiInventoryWeaponView& UiInventoryWeaponView::Build(engine::Transform& parent) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiInventoryWeaponView", {700, 104});
  // The whole row opens the item; the upgrade button sits over it.
  auto& press = root.AddComponent<engine::Button>();
  if (auto* back = root.GetComponent<engine::Image>()) back->raycastTarget = true;
  WeaponView& card = WeaponView::Build(root.transform(), {88, 88});
  UiStyle::RectOf(card.gameObject()).Place({0, 0.5f}, {8, 0}, {88, 88});
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {110, -12}, {360, 36});
  engine::Text& equipped = UiStyle::Label(root.transform(), "Equipped", "장착중", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(equipped.gameObject()).Place({0, 0}, {110, 14}, {160, 30});
  equipped.color = UiStyle::kGold;
  engine::GameObject& mask = UiStyle::Node(root.transform(), "HasMask");
  // Same place and size as the card, so the dimming covers just the icon.
  UiStyle::RectOf(mask).Place({0, 0.5f}, {8, 0}, {88, 88});
  auto& maskImage = mask.AddComponent<engine::Image>();
  maskImage.color = engine::Color{0, 0, 0, 0.6f};
  maskImage.cornerRadius = 10;
  // Lets a press on the dimmed icon reach the row, so items not owned can be opened too.
  maskImage.raycastTarget = false;
  engine::Text& lock = UiStyle::Label(mask.transform(), "NotOwned", "미보유", 18, engine::TextAlignH::Center, true);
  UiStyle::RectOf(lock.gameObject()).Stretch();
  engine::Button& upgrade =
      UiStyle::TextButton(root.transform(), "UpgradeButton", "승급", {140, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(upgrade.gameObject()).Place({1, 0.5f}, {-10, 0}, {140, 88});
  auto& cell =
      root.AddComponent<UiInventoryWeaponView>(Parts{name, card, equipped.gameObject(), mask, upgrade.gameObject()});
  // The handlers capture the cell by reference, so the cell owns both subscriptions.
  cell.Own(press.onClick.Subscribe([&cell] { cell.OnClickIcon(); }));
  cell.Own(upgrade.onClick.Subscribe([&cell] { cell.OnClickUpgradeButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
