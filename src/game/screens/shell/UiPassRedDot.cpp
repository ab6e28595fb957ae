/*
 * Keeps the dot in step with PassLadder's answer to whether anything can be collected. Subscribe
 * hooks the sources that answer depends on to Evaluate, which works it out afresh each time
 * instead of tracking what changed.
 */
#include "game/screens/shell/UiPassRedDot.h"

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PassLadder.h"
#include "game/screens/store/IAPManager.h"

namespace mageborn {

void UiPassRedDot::Subscribe() {
  // Hidden first, so the dot stays off when there is no database to judge by.
  Show(false);
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  if (auto* level = db.statusTable.GetTableData(StatusTable::Level))
    Own(level->SubscribeChanges([this](const int&) { Evaluate(); }));
  if (auto* kills = db.userInfoTable.GetTableData(UserInfoTable::dailyEnemyKillCount))
    Own(kills->SubscribeChanges([this](const float&) { Evaluate(); }));
  for (const auto& key : db.passServerTable.Columns())
    Own(db.passServerTable.GetTableData(key)->SubscribeChanges([this](const std::string&) { Evaluate(); }));
  for (const auto& key : db.dailyPassServerTable.Columns())
    Own(db.dailyPassServerTable.GetTableData(key)->SubscribeChanges([this](const std::string&) { Evaluate(); }));
  // Null: the store exists only where a payment service was set up.
  if (IAPManager* iap = IAPManager::InstanceOrNull()) {
    Own(iap->WhenBuyComplete.Subscribe([this](const std::string&) { Evaluate(); }));
    Own(iap->WhenOwnedKnown.Subscribe([this] { Evaluate(); }));
  }
  // The subscriptions above report changes, so the state at the start needs a call of its own.
  Evaluate();
}

void UiPassRedDot::Evaluate() {
  if (!DatabaseManager::IsInstance()) return;
  // Null: the store exists only where a payment service was set up.
  const IAPManager* iap = IAPManager::InstanceOrNull();
  // Without a store no shop id counts as owned, so only steps that need no purchase can light the
  // dot.
  Show(PassLadder(DatabaseManager::Instance()).AnyCollectable([iap](const std::string& shopId) {
    return iap != nullptr && iap->HasProduct(shopId);
  }));
}

}  // namespace mageborn
