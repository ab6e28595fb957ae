/*
 * Shows one option slot and lets the player lock it. The board calls Initialize again after each
 * re-roll, which swaps in the new option and renews the subscription to the slot's stored lock. A
 * tap on the lock button changes the stored value through CostumeReroll, the subscription redraws
 * the lock, and the callback then lets the board renew its price.
 */
#include "game/screens/equipment/UiCostumeAbilityCell.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/ButtonSoundPlayer.h"
#include "game/framework/PopupManager.h"
#include "game/screens/equipment/CostumeReroll.h"

namespace mageborn {

using engine::UiStyle;

engine::Color UiCostumeAbilityCell::GradeColor(int grade) {
  static const engine::Color colors[] = {{0.30f, 0.30f, 0.38f, 1},
                                         {0.20f, 0.45f, 0.28f, 1},
                                         {0.18f, 0.36f, 0.62f, 1},
                                         {0.45f, 0.24f, 0.62f, 1},
                                         {0.70f, 0.22f, 0.20f, 1}};
  // Grades 1 to 5 map to indexes 0 to 4, and the clamp keeps others inside the table: 0 gives -1
  // and so the first colour, 7 gives 6 and so the last.
  const int i = std::clamp(grade - 1, 0, 4);
  return colors[i];
}

void UiCostumeAbilityCell::Initialize(const CostumeData& costume, int abilityIdx, int slot,
                                      std::function<void()> onLocked) {
  costumeData = &costume;
  slotId = slot;
  whenCostumeLocked = std::move(onLocked);
  // An index without a row is allowed: the slot then has no text and takes the colour of grade 0.
  abilityData = TableManager::Instance().CostumeAbilityData().Find(abilityIdx);
  description->text = abilityData != nullptr ? abilityData->description : "";
  gradeBg->color = GradeColor(abilityData != nullptr ? abilityData->grade : 0);
  // Let go before the lookup, because the branch without a record makes no new subscription and
  // the old slot's lock would go on driving this cell.
  lockSubscription_ = {};
  CostumeServerData* record = DatabaseManager::Instance().costumeServerTable.Find(costume.stringid);
  // A slot without a stored lock, for want of a record or of an entry in it, is drawn as open.
  if (record != nullptr && slot < static_cast<int>(record->lockIdx.size())) {
    lockSubscription_ = record->lockIdx[static_cast<size_t>(slot)].Subscribe([this](int v) { ShowLock(v); });
  } else {
    ShowLock(0);
  }
}

void UiCostumeAbilityCell::ShowLock(int value) {
  // Only 1 counts as locked; other values are drawn as open.
  const bool locked = value == 1;
  lockMask->SetActive(locked);
  lockIcon->color = locked ? UiStyle::kGold : engine::Color{1, 1, 1, 0.35f};
  if (lockLabel != nullptr) lockLabel->text = locked ? "풀기" : "잠그기";
}

// Doesn't redraw the lock itself, as ShowLock is called through the subscription. A refusal
// changes nothing, so the callback is skipped.
void UiCostumeAbilityCell::OnClickLockButton() {
  if (costumeData == nullptr) return;
  if (!CostumeReroll(DatabaseManager::Instance(), *costumeData).ToggleLock(slotId)) {
    PopupManager::Instance().ShowAlarmMessage(CostumeReroll::NotOwnedText);
    return;
  }
  if (whenCostumeLocked) whenCostumeLocked();
}

UiCostumeAbilityCell& UiCostumeAbilityCell::Build(engine::Transform& parent, float width) {
  engine::GameObject& root = UiStyle::Node(parent, "UiCostumeAbilityCell");
  UiStyle::RectOf(root).sizeDelta = {width, 50};
  auto& back = root.AddComponent<engine::Image>();
  back.cornerRadius = 10;
  back.raycastTarget = false;
  engine::Text& text = UiStyle::Label(root.transform(), "Description", "", 21, engine::TextAlignH::Left, true);
  // The right inset of 130 clears the lock button, which takes 5 + 116 = 121 from the right edge.
  UiStyle::RectOf(text.gameObject()).Stretch(18, 0, 130, 0);
  engine::GameObject& mask = UiStyle::Node(root.transform(), "LockMask");
  UiStyle::RectOf(mask).Stretch();
  auto& maskImage = mask.AddComponent<engine::Image>();
  maskImage.color = engine::Color{0, 0, 0, 0.35f};
  maskImage.cornerRadius = 10;
  // The mask covers the whole row, lock button included, so it must not catch taps or a locked
  // slot could not be opened again.
  maskImage.raycastTarget = false;

  engine::Button& lock = UiStyle::TextButton(root.transform(), "LockButton", "", {116, 42}, UiStyle::ButtonColor::Grey);
  UiStyle::RectOf(lock.gameObject()).Place({1, 0.5f}, {-5, 0}, {116, 42});
  auto* lockLabel = lock.gameObject().GetComponentInChildren<engine::Text>(true);
  if (lockLabel != nullptr) {
    lockLabel->fontSize = 18;
    // The left inset of 38 clears the icon, which ends at 8 + 28 = 36.
    UiStyle::RectOf(lockLabel->gameObject()).Stretch(38, 0, 4, 0);
  }
  engine::GameObject& icon = UiStyle::Node(lock.transform(), "LockIcon");
  UiStyle::RectOf(icon).Place({0, 0.5f}, {8, 0}, {28, 28});
  auto& iconImage = icon.AddComponent<engine::Image>();
  iconImage.sprite = "images/ui/lock";
  iconImage.raycastTarget = false;
  // Filled by position: the background and the lock icon are both images, so swapping them would
  // compile and colour the wrong one.
  auto& cell = root.AddComponent<UiCostumeAbilityCell>(Parts{text, back, iconImage, mask, lockLabel});
  cell.Own(lock.onClick.Subscribe([&cell] { cell.OnClickLockButton(); }));
  ButtonSoundPlayer::AttachAll(cell.transform());
  return cell;
}

}  // namespace mageborn
