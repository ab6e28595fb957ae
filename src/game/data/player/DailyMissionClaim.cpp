#include "game/data/player/DailyMissionClaim.h"

#include <string>
#include <vector>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/sheets/DailyMissionData.h"

namespace mageborn {

int DailyMissionClaim::Factor() const { return Factor(db_.dailyMissionTable.Value(row_.stringid), row_.rewardrequire); }

long long DailyMissionClaim::Claim() {
  const int f = Factor();
  if (f <= 0) return 0;
  const std::string column = row_.stringid;
  const long long gems = static_cast<long long>(f) * row_.rewardvalue;
  // The counter's own delayed write is dropped: the claim sends the counter and the gems together
  // now, so quitting right after can neither lose the gems nor leave the counter to be paid again.
  db_.dailyMissionTable.UpdateMissionData(column, -f * row_.rewardrequire);
  DelayedServerSync::Instance().Cancel(DatabaseManager::DailyMissionSyncKey(column));
  db_.goodsTable.AddLocalData(GoodsTable::BlueStone, static_cast<float>(gems));
  db_.SendTransaction({db_.dailyMissionTable.Operation(std::vector<std::string>{column}),
                       db_.goodsTable.Operation(std::vector<std::string>{GoodsTable::BlueStone})},
                      true, {}, {});
  return gems;
}

}  // namespace mageborn
