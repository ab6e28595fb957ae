/*
 * Draws one pet's row and carries out whatever its single button means at the moment: buy, rent or
 * equip, or just explain that the pet is sold elsewhere. The rules sit in PetRental, built anew
 * for each repaint and press, so the cell holds no rental state. Changes return by two roads:
 * direct UpdateUi and changed calls after a press, and subscriptions on the player's data for
 * changes that come later, such as the end of an ad.
 */
#include "game/screens/equipment/UiPetView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/PetTableData.h"
#include "game/framework/AdManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/equipment/PetRental.h"
#include "game/screens/growth/UiGrowthScreen.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "game/screens/shell/UiTutorialManager.h"

namespace mageborn {

using engine::UiStyle;

namespace {
void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }
}  // namespace

// May be called again to repaint, but subscribes only the first time. Later calls should pass the
// same pet, because the subscriptions stay on the first pet's record.
void UiPetView::Initialize(const PetTableData& row) {
  petData = &row;
  DatabaseManager& db = DatabaseManager::Instance();
  petServerData = db.petTable.Find(row.stringid);
  petIcon->sprite = "images/icon/pet/pet_" + std::to_string(row.id);
  petName->text = row.name;
  description2->text = PetRental(db, row).EffectText();
  // Comes before the early return so that repeated calls repaint as well, and because the
  // SubscribeChanges below give no first paint.
  UpdateUi();
  if (initialized_) return;
  initialized_ = true;
  // The rental's minutes tick on the button; every pet follows the worn pet and its own owning.
  if (row.id == PetRental::RentalPetId && petServerData != nullptr) {
    Own(petServerData->remainSec.SubscribeChanges([this](int) { UpdateUi(); }));
  }
  if (auto* equipped = db.equipmentTable.GetTableData(EquipmentTable::Pet))
    Own(equipped->SubscribeChanges([this](int) { UpdateUi(); }));
  if (petServerData != nullptr) Own(petServerData->hasItem.SubscribeChanges([this](int) { UpdateUi(); }));
}

void UiPetView::UpdateUi() {
  if (petData == nullptr) return;
  const PetRental pet(DatabaseManager::Instance(), *petData);
  // The sheet's number is cast unchecked; a value that is neither Ad nor Gem simply hides both
  // badges.
  const auto type = static_cast<PetRental::GetType>(petData->petgettype);
  // The ad badge follows Usable, so it returns whenever the pet stops being usable, while the gem
  // badge follows Owned and goes away with the purchase.
  adIcon->SetActive(type == PetRental::GetType::Ad && !pet.Usable());
  gemIcon->SetActive(type == PetRental::GetType::Gem && !pet.Owned());
  if (buttonDescription != nullptr) buttonDescription->text = pet.ButtonLabel();
  // Being equipped is not enough: a pet still equipped but no longer usable gets the normal face,
  // not the grey one.
  const bool worn = pet.IsEquipped() && pet.Usable();
  if (button != nullptr) button->sprite = worn ? equipButtonSprite : normalButtonSprite;
}

// NextAction picks the one step that fits the pet's state. UpdateUi and changed then run after
// each case, even a refusal or None.
void UiPetView::OnClickGetButton() {
  if (petData == nullptr) return;
  PetRental pet(DatabaseManager::Instance(), *petData);
  switch (pet.NextAction()) {
    case PetRental::Action::ShopOnly:
      Alarm(PetRental::ShopOnlyText);
      break;
    case PetRental::Action::Buy:
      // Buy reports failure by its result, and only then is the shortage text built.
      if (!pet.Buy()) Alarm(pet.StoneShortageText());
      break;
    case PetRental::Action::Rent:
      // With an ad, this returns before the reward callback has to have run, so the calls below
      // may still see the old state. A free rental has already run UpdateUi and changed itself, so
      // changed must cope with two calls for one press.
      BuyPetRoutine();
      break;
    case PetRental::Action::Equip:
      pet.Equip();
      break;
    case PetRental::Action::None:
      break;
  }
  UpdateUi();
  if (changed) changed();
}

void UiPetView::BuyPetRoutine() {
  if (petData == nullptr) return;
  // The free rental is tried first, so no ad is asked for while one is available.
  if (PetRental(DatabaseManager::Instance(), *petData).CanRentFree()) {
    BuyFreePet();
    return;
  }
  // Null: none in a board built for a test without ads.
  AdManager* ads = AdManager::InstanceOrNull();
  // Without an ad manager nothing is rented.
  if (ads == nullptr) return;
  // The cell may be gone when the ad ends; the rental is the rule's, not the cell's.
  const PetTableData* row = petData;
  // Captures the sheet row and not the cell, so it cannot call UpdateUi or changed. A cell that
  // still exists repaints through its subscriptions instead. The row itself must outlive the ad.
  ads->ShowRewardedReward([row] {
    PetRental(DatabaseManager::Instance(), *row).Rent();
    UiTutorialManager::SetClear(TutorialStep::_8_GetPet);
    // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
    if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
      guide->SetManagerDescription(ManagerDescriptionType::blackDragon);
  });
}

// Rents without asking whether a free rental is due; BuyPetRoutine checks CanRentFree first, and
// any other caller must do the same.
void UiPetView::BuyFreePet() {
  if (petData == nullptr) return;
  PetRental(DatabaseManager::Instance(), *petData).Rent();
  UiTutorialManager::SetClear(TutorialStep::_8_GetPet);
  UpdateUi();
  // Null: the guide lives on the field's shell; boards opened without it (tests) show none.
  if (UiManagerDescription* guide = UiManagerDescription::InstanceOrNull())
    guide->SetManagerDescription(ManagerDescriptionType::blackDragon);
  if (changed) changed();
}

UiPetView& UiPetView::Build(engine::Transform& parent, std::function<void()> changed) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiPetView", {700, 104});
  engine::Image& icon = UiGrowthScreen::IconFrame(root.transform(), 88, 4);
  engine::Text& name = UiStyle::Label(root.transform(), "Name", "", 24, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {110, -10}, {360, 34});
  name.color = UiStyle::kGold;
  engine::Text& effect = UiStyle::Label(root.transform(), "Effect", "", 18, engine::TextAlignH::Left);
  effect.alignV = engine::TextAlignV::Top;
  UiStyle::RectOf(effect.gameObject()).Place({0, 1}, {110, -46}, {360, 52});

  engine::Button& get = UiStyle::TextButton(root.transform(), "GetButton", "", {190, 88}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(get.gameObject()).Place({1, 0.5f}, {-10, 0}, {190, 88});
  auto* label = get.gameObject().GetComponentInChildren<engine::Text>(true);
  // The text changes with the pet's state, the rental time included, so it may adapt its size to
  // the button's width.
  if (label != nullptr) {
    label->fontSize = 19;
    label->bestFit = true;
  }

  // Small badges on the button's left edge: what the rental or the purchase costs.
  engine::GameObject& ad = UiStyle::Node(get.transform(), "AdIcon");
  UiStyle::RectOf(ad).Place({0, 1}, {-10, 10}, {44, 26});
  auto& adBack = ad.AddComponent<engine::Image>();
  adBack.color = UiStyle::kGold;
  adBack.cornerRadius = 8;
  adBack.raycastTarget = false;
  engine::Text& adText = UiStyle::Label(ad.transform(), "AdText", "광고", 15, engine::TextAlignH::Center, true);
  adText.color = engine::Color{0.15f, 0.1f, 0.05f, 1};
  UiStyle::RectOf(adText.gameObject()).Stretch();
  engine::GameObject& gem = UiStyle::Node(get.transform(), "GemIcon");
  // Same corner as the ad badge: a pet has one get type, so the two are never shown together.
  UiStyle::RectOf(gem).Place({0, 1}, {-10, 10}, {34, 34});
  auto& gemImage = gem.AddComponent<engine::Image>();
  gemImage.sprite = "images/icon/goods/blue_stone";
  // As with the ad badge, a press on the picture must go through to the button beneath.
  gemImage.raycastTarget = false;
  // `changed` is moved into the cell here and must not be used afterwards; the handlers read the
  // cell's own member.
  auto& cell = root.AddComponent<UiPetView>(
      Parts{
          .petIcon = icon,
          .petName = name,
          .description2 = effect,
          .buttonDescription = label,
          .button = get.gameObject().GetComponent<engine::Image>(),
          .adIcon = ad,
          .gemIcon = gem,
      },
      std::move(changed));
  cell.Own(get.onClick.Subscribe([&cell] { cell.OnClickGetButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
