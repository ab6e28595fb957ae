/*
 * Charges the player for entering the bonus dungeon or the infinite tower and sends them in once
 * the charge is written. TryEnter checks for a refusal, sets the pending flag and picks one of two
 * paths. The dungeon writes gems and the daily count together in one transaction, while the tower
 * writes only gems. On either path success settles and then enters, and failure undoes the local
 * charge and raises an alarm. Callbacks test Alive first, since the owner may be gone by then.
 */
#include "game/modes/ContentsEntry.h"

#include <cmath>

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/GameBalance.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/modes/GameManager.h"

namespace mageborn {

namespace {

void Alarm(const std::string& text) { PopupManager::Instance().ShowAlarmMessage(text); }

// Table values are floats; rounding down keeps a part of a unit from counting, so 2.9 becomes 2.
int Whole(float value) { return static_cast<int>(std::floor(value)); }

}  // namespace

int ContentsEntry::UnlockLevel(ContentsType type) {
  switch (type) {
    case ContentsType::BonusDefense:
      return GameBalance::bonusDungeonUnlockLevel;
    case ContentsType::InfiniteTower:
      return GameBalance::InfinityDungeonUnlockLevel;
    case ContentsType::SingleRaid:
      return GameBalance::bossUnlockLevel;
    default:
      // Other modes have no level gate here: no level is below 0 unless it is negative.
      return 0;
  }
}

std::optional<std::string> ContentsEntry::Refusal(ContentsType type) {
  DatabaseManager& db = DatabaseManager::Instance();
  if (db.statusTable.Value(StatusTable::Level) < UnlockLevel(type)) return LevelLocked;
  // Every floor cleared: nothing to fight, so nothing to pay for.
  if (type == ContentsType::InfiniteTower && TableManager::IsInstance() &&
      Whole(db.userInfoTable.Value(UserInfoTable::currentFloorIdx)) >=
          static_cast<int>(TableManager::Instance().TowerTable().dataArray.size())) {
    // The index is compared with the number of rows: with 100 floors, 99 may still enter and 100
    // is refused. Without a table manager this check is skipped.
    return TowerAllClear;
  }
  if (Whole(db.goodsTable.Value(GoodsTable::BlueStone)) < GameBalance::contentsEnterprice) return NoGems;
  // The count holds entries already made, so 2 allows a third and 3 is refused.
  if (type == ContentsType::BonusDefense &&
      Whole(db.userInfoTable.Value(UserInfoTable::bonusDungeonEnterCount)) >= DailyLimit) {
    return NoEntriesLeft;
  }
  return std::nullopt;
}

bool ContentsEntry::TryEnter(ContentsType type) {
  if (pending_ || !DatabaseManager::IsInstance()) return false;
  // Other modes are turned away without an alarm, since neither path below can charge for them.
  if (type != ContentsType::BonusDefense && type != ContentsType::InfiniteTower) return false;
  if (auto why = Refusal(type)) {
    Alarm(*why);
    return false;
  }
  // Set before the charge starts, so a callback that comes at once can clear it and isn't
  // overwritten afterwards.
  pending_ = true;
  if (type == ContentsType::BonusDefense) {
    EnterBonusDungeon();
  } else {
    EnterInfiniteTower();
  }
  return true;
}

void ContentsEntry::EnterBonusDungeon() {
  DatabaseManager& db = DatabaseManager::Instance();
  // Both local changes come before the operations are built, and the failure callback below must
  // undo exactly these two.
  db.goodsTable.AddLocalData(GoodsTable::BlueStone, -static_cast<float>(GameBalance::contentsEnterprice));
  db.userInfoTable.SetLocal(UserInfoTable::bonusDungeonEnterCount,
                            db.userInfoTable.Value(UserInfoTable::bonusDungeonEnterCount) + 1);
  // The write is retried once; the player enters when either attempt lands and waits until
  // then. When both fail the entry is given back: not entered, not paid for.
  auto alive = Alive();
  db.SendTransactionOrRevert(
      {db.goodsTable.Operation(std::vector<std::string>{GoodsTable::BlueStone}),
       db.userInfoTable.Operation(std::vector<std::string>{UserInfoTable::bonusDungeonEnterCount})},
      [this, alive] {
        if (!alive()) return;
        Settle();
        Enter(ContentsType::BonusDefense);
      },
      [this, alive] {
        if (!alive()) return;
        DatabaseManager& again = DatabaseManager::Instance();
        // The price is added to the present total rather than a saved one put back, so gems gained
        // or spent during the wait are kept. The entry count is lowered by one for the same
        // reason.
        again.goodsTable.AddLocalData(GoodsTable::BlueStone, static_cast<float>(GameBalance::contentsEnterprice));
        again.userInfoTable.SetLocal(UserInfoTable::bonusDungeonEnterCount,
                                     again.userInfoTable.Value(UserInfoTable::bonusDungeonEnterCount) - 1);
        Settle();
        Alarm(WriteFailed);
      });
}

void ContentsEntry::EnterInfiniteTower() {
  DatabaseManager& db = DatabaseManager::Instance();
  const float price = static_cast<float>(GameBalance::contentsEnterprice);
  db.goodsTable.AddLocalData(GoodsTable::BlueStone, -price);
  auto alive = Alive();
  // The price travels with the callback, so a refund equals the amount taken above.
  db.goodsTable.QueueUpdate(db.goodsTable.CurrentValues({GoodsTable::BlueStone}),
                            [this, alive, price](const backend::BackendResult& r) {
                              if (!alive()) return;
                              // Settled before the result is known to be good or bad, so pending
                              // is already clear when the mode loads or the refund is made.
                              Settle();
                              if (r.IsSuccess()) {
                                Enter(ContentsType::InfiniteTower);
                                return;
                              }
                              // Not entered, so not paid for: the gems go back and are written again.
                              DatabaseManager& again = DatabaseManager::Instance();
                              again.goodsTable.AddLocalData(GoodsTable::BlueStone, price);
                              again.goodsTable.SyncToServerEach(GoodsTable::BlueStone);
                              Alarm(WriteFailed);
                            });
}

// A callback may outlive this object, so it keeps a weak reference that expires with the token.
// The database is checked too, because the refund paths use its instance without another test.
std::function<bool()> ContentsEntry::Alive() const {
  std::weak_ptr<const bool> token = token_;
  return [token] { return !token.expired() && DatabaseManager::IsInstance(); };
}

void ContentsEntry::Settle() {
  // Cleared before the handler runs, so a handler that starts a new entry isn't refused.
  pending_ = false;
  if (whenSettled) whenSettled();
}

// A handler that is set replaces the mode load entirely. With neither a handler nor a game
// manager, nothing is loaded, though the entry has been paid and settled.
void ContentsEntry::Enter(ContentsType type) {
  if (enter) {
    enter(type);
  } else if (GameManager::IsInstance()) {
    GameManager::Instance().LoadContents(type);
  }
}

}  // namespace mageborn
