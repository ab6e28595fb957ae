/*
 * Decides whether a pass step can be collected, and pays it. Collect tests progress, then the
 * collected list, then the reward kind, and only after that changes the local tables and sends one
 * transaction. AnyCollectable applies the same three tests to the sheet rows, stops at the first
 * match and changes nothing. The daily ladder differs in its progress counter and in the table
 * that holds its lists.
 */
#include "game/data/player/PassLadder.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {

// Cuts pieces off the front of the view without copying. For ",3,5" the pieces are "", "3" and
// "5"; the empty one is passed over, so it never counts as step 0.
bool PassLadder::Contains(std::string_view list, int id) {
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view piece = list.substr(0, comma);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The end test demands that the whole piece is a number, so "3x" does not match 3.
    if (!piece.empty() && error == std::errc() && end == piece.data() + piece.size() && value == id) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

int PassLadder::Progress(const PassInfo& info) const {
  if (info.IsDaily()) {
    // Fractions are dropped: 9.9 counts as 9 and does not open a step that requires 10.
    return static_cast<int>(std::trunc(db_.userInfoTable.Value(UserInfoTable::dailyEnemyKillCount)));
  }
  return db_.statusTable.Value(StatusTable::Level);
}

bool PassLadder::HasReward(const std::string& key, int id) const {
  // The key alone picks the table: one the level pass does not have is looked up in the daily
  // pass.
  if (db_.passServerTable.Has(key)) return Contains(db_.passServerTable.Value(key), id);
  return Contains(db_.dailyPassServerTable.Value(key), id);
}

PassLadder::Outcome PassLadder::Collect(const PassInfo& info, Track track) {
  if (!CanGetReward(info)) return Outcome::Locked;
  if (HasReward(info, track)) return Outcome::Collected;
  const bool free = track == Track::Free;
  const auto type = static_cast<Item_Type>(free ? info.rewardType_Free : info.rewardType_IAP);
  const float amount = free ? info.rewardTypeValue_Free : info.rewardTypeValue_IAP;
  // Tested before the first change, so a refused step stays off the collected list.
  if (!DatabaseManager::CanAddLocalValue(type)) {
    engine::Log::Error("Pass step {} pays item type {}, which cannot be added; not recorded", info.id,
                       static_cast<int>(type));
    return Outcome::UnknownKind;
  }
  const std::string& key = Key(info, track);
  std::vector<DatabaseManager::TransactionOp> ops;
  if (info.IsDaily()) {
    DailyPassServerTable& table = db_.dailyPassServerTable;
    // Recorded locally before anything is sent, so another Collect for this step stops at
    // HasReward. Step 5 turns an empty list into ",5", and step 6 then makes it ",5,6".
    table.SetLocal(key, table.Value(key) + "," + std::to_string(info.id));
    ops.push_back(table.Operation(std::vector<std::string>{key}));
  } else {
    PassServerTable& table = db_.passServerTable;
    table.SetLocal(key, table.Value(key) + "," + std::to_string(info.id));
    ops.push_back(table.Operation(std::vector<std::string>{key}));
  }
  db_.AddLocalValue(type, amount);
  // A kind that yields no operation adds none, and the transaction still carries the collected
  // list.
  if (auto op = db_.GetItemTypeTransactionValue(type)) ops.push_back(*op);
  // Today's kills go with the daily record, so the server never holds a step without its count.
  if (info.IsDaily()) ops.push_back(db_.userInfoTable.Operation({UserInfoTable::dailyEnemyKillCount}));
  db_.SendTransaction(std::move(ops), true, {}, {});
  // Paid means applied locally and handed over for sending; the empty callbacks leave the server's
  // answer without effect here.
  return Outcome::Paid;
}

bool PassLadder::AnyCollectable(const std::function<bool(const std::string& shopId)>& ownsPass) const {
  // Without the sheets there are no steps to look at, so nothing counts as collectable.
  if (!TableManager::IsInstance()) return false;
  const auto open = [this](const PassInfo& info, Track track) {
    return CanGetReward(info) && !HasReward(info, track) &&
           DatabaseManager::CanAddLocalValue(
               static_cast<Item_Type>(track == Track::Free ? info.rewardType_Free : info.rewardType_IAP));
  };
  for (const LevelPassData& row : TableManager::Instance().LevelPass().dataArray) {
    const PassInfo info = PassInfo::From(row);
    if (open(info, Track::Free)) return true;
    // Calling an empty std::function throws, so it is tested first; without one, paid steps never
    // count.
    if (ownsPass && ownsPass(info.shopId) && open(info, Track::Second)) return true;
  }
  for (const DailyPassData& row : TableManager::Instance().DailyPass().dataArray) {
    const PassInfo info = PassInfo::From(row);
    // The ad track depends on no owned product, so both daily tracks get the same test.
    if (open(info, Track::Free) || open(info, Track::Second)) return true;
  }
  return false;
}

}  // namespace mageborn
