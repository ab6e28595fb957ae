/*
 * Runs potion use, by hand and automatic, together with the button and chooser that show it. Start
 * subscribes to potion counts, the equipped kind and the player's HP; these redraw the widgets
 * through Refresh or try AutoPotion. Manual and automatic use both end in UsePotion, which checks,
 * starts the cooldown, restores HP and MP and takes one potion. The cooldown routine tries
 * AutoPotion again when it ends, so low HP can lead to one potion after another.
 */
#include "game/battle/hud/UiQuickButtons.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/UiPotionUseToggle.h"
#include "game/battle/player/PlayerSound.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/framework/PopupManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {

ContentsType Contents() {
  // Null: a field built without the scene flow (tests, tools) has none.
  GameManager* gm = GameManager::InstanceOrNull();
  return gm != nullptr ? gm->contentsType : ContentsType::NormalField;
}

int SelectedKind() {
  // Clamped because the result indexes arrays of three, so a stored value out of range falls to
  // the nearest kind.
  return std::clamp(DatabaseManager::Instance().equipmentTable.Value(EquipmentTable::Potion), 0, 2);
}

}  // namespace

void UiQuickButtons::Start() {
  DatabaseManager& db = DatabaseManager::Instance();
  for (int kind = 0; kind < 3; ++kind) {
    if (auto* cell = db.goodsTable.GetTableData(GoodsTable::GetPosionKey(kind))) {
      // A count that rises (a purchase) may allow an automatic potion at once.
      Own(cell->SubscribeChanges([this, last = cell->Value()](float count) mutable {
        const bool rose = count > last;
        // Stored before AutoPotion, which may spend a potion of this kind; a nested change must
        // compare with the new count, not the old one. Going from 0 to 5 counts as a rise, from 5
        // to 4 does not.
        last = count;
        Refresh();
        if (rose) AutoPotion();
      }));
    }
  }
  if (auto* cell = db.equipmentTable.GetTableData(EquipmentTable::Potion))
    Own(cell->Subscribe([this](int) { Refresh(); }));
  // Null: no mage in a field built without one, or once it is gone.
  if (PlayerStatusController* status = PlayerStatusController::InstanceOrNull()) {
    Own(status->hp.SubscribeChanges([this](float) { AutoPotion(); }));
  }
  if (potionCoolTimeMask != nullptr) potionCoolTimeMask->fillAmount = 0.f;
  if (selectPopup != nullptr) selectPopup->SetActive(false);
  Refresh();
}

void UiQuickButtons::Update() {
  if (input().GetKeyDown(engine::Key::Q)) UsePotion(true);
}

void UiQuickButtons::Refresh() {
  DatabaseManager& db = DatabaseManager::Instance();
  const int selected = SelectedKind();
  for (int kind = 0; kind < 3; ++kind) {
    const auto count = static_cast<long long>(db.goodsTable.Value(GoodsTable::GetPosionKey(kind)));
    if (remainText[static_cast<size_t>(kind)] != nullptr)
      remainText[static_cast<size_t>(kind)]->text = std::to_string(count);
    if (engine::Text* label = selectText[static_cast<size_t>(kind)]) {
      label->text = kind == selected ? "장착중" : "선택";
      label->color = kind == selected ? engine::Color{0.3f, 0.9f, 0.35f, 1} : engine::Color::White();
      // Green on the gold button needs its dark edge to read.
      label->outline = 2;
    }
  }
  if (currentSelectPotionIcon != nullptr) currentSelectPotionIcon->sprite = potionIcons[static_cast<size_t>(selected)];
  if (currentSelectPotionDescription != nullptr) {
    const auto count = static_cast<long long>(db.goodsTable.Value(GoodsTable::GetPosionKey(selected)));
    currentSelectPotionDescription->text = std::to_string(count) + "개";
  }
}

// The checks run from the place to the player to the stock, and nothing is spent unless all pass.
// With showAlarmText false, as for automatic use, refusals stay silent.
void UiQuickButtons::UsePotion(bool showAlarmText) {
  auto alarm = [showAlarmText](const char* text) {
    if (!showAlarmText) return;
    // Null: a field built for a test may have no popups.
    if (auto* popups = PopupManager::InstanceOrNull()) popups->ShowAlarmMessage(text);
  };
  const ContentsType contents = Contents();
  if (contents != ContentsType::NormalField && contents != ContentsType::BonusDefense) {
    alarm("포션을 사용할 수 없는 던전 입니다.");
    return;
  }
  // A press during the cooldown is dropped without a message, even by hand.
  if (cooling_) return;
  // Null: no mage in a field built without one, or once it is gone.
  PlayerStatusController* status = PlayerStatusController::InstanceOrNull();
  if (status == nullptr) return;
  if (status->IsPlayerDead()) {
    alarm("플레이어가 사망했습니다.");
    return;
  }
  GoodsTable& goods = DatabaseManager::Instance().goodsTable;
  const int kind = SelectedKind();
  const std::string key = GoodsTable::GetPosionKey(kind);
  // The count is a float cut to an integer, so anything below one whole potion counts as none.
  if (static_cast<int>(goods.Value(key)) <= 0) {
    alarm("포션이 부족합니다");
    return;
  }
  // Comes before the healing because a change of HP calls AutoPotion through the subscription in
  // Start; once cooling_ is set, that nested call stops at the check above.
  StartRoutine(CoolTimeRoutine());
  PlayerSound::Play(engine(), potionSound);
  // The same fraction applies to both maximums: 0.3 with a maxHp of 200 passes 60 to UpdateHp.
  const float fraction = PotionBalance::recover_Potion[static_cast<size_t>(kind)];
  status->UpdateHp(fraction * status->maxHp.Value());
  status->UpdateMp(fraction * status->maxMp.Value());
  goods.SetLocal(key, goods.Value(key) - 1.f);
}

engine::Routine UiQuickButtons::CoolTimeRoutine() {
  cooling_ = true;
  float t = 0.f;
  while (t < GameBalance::potionUseDelay) {
    // The mask starts full and drains: halfway through the delay it stands at 0.5.
    if (potionCoolTimeMask != nullptr) potionCoolTimeMask->fillAmount = 1.f - t / GameBalance::potionUseDelay;
    co_await engine::NextFrame();
    t += time().deltaTime();
  }
  if (potionCoolTimeMask != nullptr) potionCoolTimeMask->fillAmount = 0.f;
  // Must be cleared before AutoPotion, or UsePotion would return at its cooldown check.
  cooling_ = false;
  AutoPotion();
}

void UiQuickButtons::AutoPotion() {
  // Stricter than UsePotion, which also accepts BonusDefense; there potions are taken by hand
  // only.
  if (Contents() != ContentsType::NormalField) return;
  // Null: no mage in a field built without one, or once it is gone.
  PlayerStatusController* status = PlayerStatusController::InstanceOrNull();
  // The maximum is the divisor below, so zero or less ends here.
  if (status == nullptr || status->maxHp.Value() <= 0.f) return;
  const float threshold = GameBalance::potion_Option[static_cast<size_t>(UiPotionUseToggle::CurrentOption(engine()))];
  // The comparison is strict: with a threshold of 0.6, 59 of 100 HP uses a potion and 60 does not.
  if (threshold > status->hp.Value() / status->maxHp.Value()) UsePotion(false);
}

void UiQuickButtons::OnClickSelect(int kind) {
  // No Refresh is called here; the equipment subscription made in Start redraws the labels and
  // icon.
  DatabaseManager::Instance().equipmentTable.ChangeEquip(EquipmentTable::Potion, std::clamp(kind, 0, 2));
  if (selectPopup != nullptr) selectPopup->SetActive(false);
}

void UiQuickButtons::ShowSelectPopup() {
  PlayerSound::Play(engine(), "Button");
  if (selectPopup != nullptr) selectPopup->SetActive(true);
  // Emitted after the popup is activated, so listeners find it already open.
  selectPopupShown.Emit();
}

}  // namespace mageborn
