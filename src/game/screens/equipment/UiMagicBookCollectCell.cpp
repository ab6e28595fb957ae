/*
 * Shows one magic book's collection state and lets the player raise its level. Initialize ties the
 * cell to the sheet row and to the player's record, and Refresh rebuilds the texts from a fresh
 * MagicBookCollection. A press only asks for the level-up and reports a refusal; the repaint comes
 * back through the subscriptions on the record. A book without a record is still drawn, but
 * follows no changes.
 */
#include "game/screens/equipment/UiMagicBookCollectCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/player/WeaponView.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/CommonString.h"
#include "game/framework/PopupManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/equipment/MagicBookCollection.h"
#include "game/screens/growth/UiGrowthScreen.h"

namespace mageborn {

using engine::UiStyle;

// Keeps the row's address, so the row must outlive the cell. Each call on a book with a record
// adds two more subscriptions, so call it once per cell.
void UiMagicBookCollectCell::Initialize(const MagicBookData& row) {
  magicBookData = &row;
  DatabaseManager& db = DatabaseManager::Instance();
  magicBookServerData = db.magicBookTable.GetMagicBookData(row.stringid);
  weaponView->Initialize(nullptr, &row);
  nameText->text = row.name;
  // With no record there is nothing to subscribe to, so the one paint is made by hand.
  if (magicBookServerData == nullptr) {
    Refresh();
    return;
  }
  // This path has no direct Refresh: the first paint rests on Subscribe calling back at once with
  // the current level. The copies use SubscribeChanges, which only adds repaints for later
  // changes.
  Own(magicBookServerData->collectLevel.Subscribe([this](int) { Refresh(); }));
  Own(magicBookServerData->amount.SubscribeChanges([this](int) { Refresh(); }));
}

void UiMagicBookCollectCell::Refresh() {
  if (magicBookData == nullptr) return;
  const MagicBookCollection book(DatabaseManager::Instance(), *magicBookData);
  const bool max = book.AtMax();
  // At the top level only the face and label change; the button still takes presses, and they end
  // in the MaxLevel message.
  if (upgradeButton != nullptr) upgradeButton->sprite = max ? maxLevelSprite : normalSprite;
  levelText->text = book.LevelText();
  if (buttonText != nullptr) buttonText->text = max ? "최고레벨" : "레벨업";
  abilName->text = CommonString::GetStatusName(magicBookData->collectionabiltype);
  abilDescription->text = book.AbilityDescription();
  // No record counts as 0 copies.
  const int copies = magicBookServerData != nullptr ? magicBookServerData->amount.Value() : 0;
  copiesText->text = "보유 " + std::to_string(copies) + "개";
}

void UiMagicBookCollectCell::OnClickUpgradeButton() {
  if (magicBookData == nullptr) return;
  // LevelUp both checks the rules and makes the change, so the result is the only thing to look
  // at. There is no Refresh after it, because the record's level and copies repaint the cell when
  // they change.
  const MagicBookCollection::Refusal r = MagicBookCollection(DatabaseManager::Instance(), *magicBookData).LevelUp();
  if (r == MagicBookCollection::Refusal::None) {
    // Null: silent where no sound manager was made (scenes built for a test or a tool).
    if (SoundManager* s = SoundManager::InstanceOrNull()) s->PlayButtonSound();
    return;
  }
  // Every refusal other than MaxLevel gets the no-copies text, so a new Refusal value needs its
  // own case here.
  PopupManager::Instance().ShowAlarmMessage(r == MagicBookCollection::Refusal::MaxLevel
                                                ? MagicBookCollection::MaxLevelText
                                                : MagicBookCollection::NoCopiesText);
}

UiMagicBookCollectCell& UiMagicBookCollectCell::Build(engine::Transform& parent) {
  engine::GameObject& root = UiGrowthScreen::ListRow(parent, "UiMagicBookCollectCell", {1140, 104});
  WeaponView& card = WeaponView::Build(root.transform(), {88, 88});
  UiStyle::RectOf(card.gameObject()).Place({0, 0.5f}, {8, 0}, {88, 88});
  engine::Text& title = UiStyle::Label(root.transform(), "Name", "", 22, engine::TextAlignH::Left, true);
  UiStyle::RectOf(title.gameObject()).Place({0, 1}, {110, -14}, {260, 34});
  title.color = UiStyle::kGold;
  engine::Text& level = UiStyle::Label(root.transform(), "Level", "", 20, engine::TextAlignH::Left, true);
  UiStyle::RectOf(level.gameObject()).Place({0, 0}, {110, 14}, {140, 30});
  // Shares the bottom line with the level: that one runs from x 110 to 250, this one from 250 to
  // 370, just short of the ability column at 380.
  engine::Text& copies = UiStyle::Label(root.transform(), "Copies", "", 19, engine::TextAlignH::Left, true);
  UiStyle::RectOf(copies.gameObject()).Place({0, 0}, {250, 14}, {120, 30});
  engine::Text& name = UiStyle::Label(root.transform(), "AbilName", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(name.gameObject()).Place({0, 1}, {380, -14}, {320, 34});
  engine::Text& description =
      UiStyle::Label(root.transform(), "AbilDescription", "", 21, engine::TextAlignH::Left, true);
  UiStyle::RectOf(description.gameObject()).Place({0, 0}, {380, 14}, {420, 34});
  engine::Button& up =
      UiStyle::TextButton(root.transform(), "CollectButton", "", {150, 84}, UiStyle::ButtonColor::Green);
  UiStyle::RectOf(up.gameObject()).Place({1, 0.5f}, {-10, 0}, {150, 84});
  // The title label goes to nameText and the name label to abilName. The face and label of the
  // button are looked up and may be null, which is why Refresh tests them.
  auto& cell = root.AddComponent<UiMagicBookCollectCell>(Parts{
      .weaponView = card,
      .upgradeButton = up.gameObject().GetComponent<engine::Image>(),
      .levelText = level,
      .buttonText = up.gameObject().GetComponentInChildren<engine::Text>(true),
      .abilName = name,
      .abilDescription = description,
      .copiesText = copies,
      .nameText = title,
  });
  cell.Own(up.onClick.Subscribe([&cell] { cell.OnClickUpgradeButton(); }));
  // The click handler plays the sound itself, and only after a successful level-up, so this button
  // is set apart before AttachAll goes over the row.
  ButtonSoundPlayer::OwnSound(up);
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
