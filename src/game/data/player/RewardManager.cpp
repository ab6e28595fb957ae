#include "game/data/player/RewardManager.h"

#include "game/data/player/DatabaseManager.h"

namespace mageborn {

bool RewardManager::GetReward(Item_Type type, std::int64_t amount) {
  if (!Pays(type) || amount <= 0 || !DatabaseManager::IsInstance()) return false;
  DatabaseManager& db = DatabaseManager::Instance();
  db.AddLocalValue(type, static_cast<double>(amount));
  // The local value stands; a failed write is retried and then asks for a restart.
  if (auto op = db.GetItemTypeTransactionValue(type)) db.SendTransaction({*op}, true, {}, {});
  return true;
}

}  // namespace mageborn
