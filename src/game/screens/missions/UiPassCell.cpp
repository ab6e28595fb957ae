/*
 * Supplies the character-level side of a pass step: its caption, the value its locks follow and
 * the checks behind its two buttons. A click handler first looks for a reason to refuse and names
 * it, and otherwise pays through the base class, where the ladder may still refuse.
 */
#include "game/screens/missions/UiPassCell.h"

#include "game/data/player/DatabaseManager.h"
#include "game/screens/store/IAPManager.h"

namespace mageborn {

std::string UiPassCell::Description() const { return "Lv " + std::to_string(passInfo.require); }

// Without player data or a level entry the result is an empty subscription, and the locks simply
// stay as last drawn.
engine::Subscription UiPassCell::WatchProgress(std::function<void()> changed) {
  if (!DatabaseManager::IsInstance()) return {};
  auto* level = DatabaseManager::Instance().statusTable.GetTableData(StatusTable::Level);
  if (level == nullptr) return {};
  return level->SubscribeChanges([changed = std::move(changed)](const int&) { changed(); });
}

bool UiPassCell::HasPassProduct() const {
  // Null: the store exists only where a payment service was set up.
  const IAPManager* iap = IAPManager::InstanceOrNull();
  return iap != nullptr && !passInfo.shopId.empty() && iap->HasProduct(passInfo.shopId);
}

void UiPassCell::OnClickFreeRewardButton() {
  if (!CanGetReward()) {
    Alarm(NotEnoughLevel);
  } else if (HasReward(passInfo.rewardType_Free_Key, passInfo.id)) {
    Alarm(AlreadyReceived);
  } else {
    GetFreeReward();
  }
}

void UiPassCell::OnClickAdRewardButton() {
  // Ownership is asked before the level, so a player lacking both is told about the pass first.
  if (!HasPassProduct()) {
    Alarm(NeedPass);
  } else if (!CanGetReward()) {
    Alarm(NotEnoughLevel);
  } else if (HasReward(passInfo.rewardType_IAP_Key, passInfo.id)) {
    Alarm(AlreadyReceived);
  } else {
    GetAdReward();
  }
}

void UiPassCell::GetAdReward() {
  if (Pay(passInfo, PassLadder::Track::Second, NotEnoughLevel)) Alarm(Received);
}

UiPassCell& UiPassCell::Build(engine::Transform& parent) {
  return BuildRow<UiPassCell>(parent, "UiPassCell", PaidLabel);
}

}  // namespace mageborn
