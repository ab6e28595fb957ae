/*
 * Owns the player tables and sends writes that span several of them as single transactions.
 * Rewards change local tables first; operations are then built from those tables and queued
 * through the client. A failed transaction is normally tried once more after a wait, and a second
 * failure asks the player to restart. The send variants differ in when callbacks run and in
 * whether the retry resends the old list or builds a new one. Delayed work can outlive the
 * manager, so it asks a probe or guard before touching it.
 */
#include "game/data/player/DatabaseManager.h"

#include <cmath>

#include "backend/client/BackendClient.h"
#include "engine/core/Log.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/PopupPlayerDataPrompts.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonString.h"
#include "game/framework/MissingSingleton.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

namespace {
// The single owner of the installed manager, created on first use; empty until Install and again
// after Uninstall.
std::unique_ptr<DatabaseManager>& Installed() {
  static std::unique_ptr<DatabaseManager> instance;
  return instance;
}
constexpr const char* kRestartText = "인터넷이 불안정 합니다.\n앱을 재실행 합니다.";
}  // namespace

// The tables receive this manager before it is fully constructed, so their constructors should
// only keep the reference.
DatabaseManager::DatabaseManager(backend::BackendClient& client, PlayerDataPrompts* prompts)
    : userInfoTable(*this),
      statusTable(*this),
      growthTable(*this),
      goodsTable(*this),
      equipmentTable(*this),
      weaponTable(*this),
      magicBookTable(*this),
      petTable(*this),
      costumeServerTable(*this),
      skillServerTable(*this),
      collectionTable(*this),
      dailyMissionTable(*this),
      passServerTable(*this),
      dailyPassServerTable(*this),
      bossServerTable(*this),
      iapServerTable(*this),
      postReceiptTable(*this),
      rankTables_level(*this),
      rankTables_Boss0(*this),
      rankTable_InfinityTower(*this),
      client_(client),
      prompts_(prompts) {}

// popupPrompts_ owns the object and prompts_ only points to it; prompts given to the constructor
// are not owned.
void DatabaseManager::UsePopups(PopupManager& popups) {
  popupPrompts_ = std::make_unique<PopupPlayerDataPrompts>(popups);
  prompts_ = popupPrompts_.get();
}

DatabaseManager& DatabaseManager::Instance() {
  if (!Installed()) FailMissingSingleton("DatabaseManager");
  return *Installed();
}
bool DatabaseManager::IsInstance() { return Installed() != nullptr; }
// Installing over an existing manager destroys the old one, so references to it and its tables end
// here.
void DatabaseManager::Install(std::unique_ptr<DatabaseManager> manager) { Installed() = std::move(manager); }
void DatabaseManager::Uninstall() { Installed().reset(); }

// LoadTables starts the tables in this order and AllTablesLoaded checks the same list, so a new
// table has to be added here to be both initialized and waited for.
std::vector<PlayerTable*> DatabaseManager::TablesInLoadOrder() {
  return {&statusTable,        &growthTable,
          &goodsTable,         &weaponTable,
          &skillServerTable,   &dailyMissionTable,
          &collectionTable,    &equipmentTable,
          &magicBookTable,     &petTable,
          &userInfoTable,      &rankTables_level,
          &rankTables_Boss0,   &passServerTable,
          &costumeServerTable, &dailyPassServerTable,
          &iapServerTable,     &rankTable_InfinityTower,
          &bossServerTable,    &postReceiptTable};
}

void DatabaseManager::LoadTables() {
  for (PlayerTable* t : TablesInLoadOrder()) t->Initialize();
}

bool DatabaseManager::AllTablesLoaded() {
  for (PlayerTable* t : TablesInLoadOrder()) {
    if (!t->Loaded()) return false;
  }
  return true;
}

void DatabaseManager::ShowConfirm(const std::string& title, const std::string& text, std::function<void()> onConfirm) {
  // Without prompts the text is only logged and onConfirm is not called.
  if (prompts_ == nullptr) {
    engine::Log::Warning("{}: {}", title, text);
    return;
  }
  // The popup outlives this manager when a new one takes over.
  prompts_->ShowConfirmPopup(title, text, client_.Guard(std::move(onConfirm)));
}

void DatabaseManager::PostSystemMessage(const std::string& text) {
  if (prompts_ == nullptr) {
    engine::Log::Info("{}", text);
    return;
  }
  prompts_->PostSystemMessage(text);
}

void DatabaseManager::ShowVersionUpPopup(const std::string& text) {
  if (prompts_ == nullptr) {
    engine::Log::Warning("{}", text);
    return;
  }
  prompts_->ShowVersionUpPopup(std::string(CommonString::Notice), text);
}

void DatabaseManager::ShowCommonErrorPopup(const backend::BackendResult& result, std::function<void()> retryCallBack) {
  ShowConfirm(std::string(CommonString::Notice),
              std::string(CommonString::DataLoadFailedRetry) + "\n" + result.GetStatusCode(), std::move(retryCallBack));
}

void DatabaseManager::ShowRestartPopup() {
  ShowConfirm(std::string(CommonString::Notice), kRestartText, [this] {
    // Looked up when the player confirms, since UsePopups can change the pointer after the popup
    // is shown.
    if (prompts_ != nullptr) prompts_->RestartApplication();
  });
}

// The parameters are taken by value because a coroutine keeps its own copies of them, while the
// caller's variables are gone when it resumes.
engine::Routine DatabaseManager::TransactionRetryRoutine(DatabaseManager* self, std::function<bool()> alive,
                                                         std::vector<TransactionOp> list) {
  co_await engine::Wait(retryWs);
  // self may have been destroyed during the wait, so the probe is asked before it is used.
  if (!alive()) co_return;
  // Sent with retry off, so another failure leads to the restart popup. The callbacks stay empty
  // because the first attempt has already dealt with them.
  self->SendTransaction(std::move(list), false, {}, {});
}

// completeCallBack runs after the first attempt, whatever its result, and does not wait for a
// retry. successCallBack runs only when the first attempt succeeds. An empty list sends nothing
// and calls only completeCallBack.
void DatabaseManager::SendTransaction(std::vector<TransactionOp> list, bool retry,
                                      std::function<void()> completeCallBack, std::function<void()> successCallBack) {
  if (list.empty()) {
    if (completeCallBack) completeCallBack();
    return;
  }
  // Shared so that the result callback still has the operations for a second attempt.
  auto ops = std::make_shared<std::vector<TransactionOp>>(std::move(list));
  client_.QueueTransaction(*ops, [this, ops, retry, complete = std::move(completeCallBack),
                                  success = std::move(successCallBack)](const backend::BackendResult& r) {
    if (r.IsSuccess()) {
      if (success) success();
    } else {
      engine::Log::Error("SendTransaction error!!! {}", r.GetMessage());
      if (!retry) {
        ShowRestartPopup();
      } else if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull()) {
        // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
        host->StartRoutine(TransactionRetryRoutine(this, client_.AliveProbe(), *ops));
      } else {
        engine::Log::Warning("No routine host for the transaction retry; retrying now");
        SendTransaction(*ops, false, {}, {});
      }
    }
    if (complete) complete();
  });
}

// Unlike SendTransaction, this reports the final outcome: success after either attempt, or failure
// once no attempt is left. If the manager is gone after the wait, neither callback runs. An empty
// list counts as success.
void DatabaseManager::SendTransactionOrRevert(std::vector<TransactionOp> list, std::function<void()> successCallBack,
                                              std::function<void()> failureCallBack) {
  if (list.empty()) {
    if (successCallBack) successCallBack();
    return;
  }
  SendOnce(std::make_shared<std::vector<TransactionOp>>(std::move(list)), true, std::move(successCallBack),
           std::move(failureCallBack));
}

void DatabaseManager::SendOnce(std::shared_ptr<std::vector<TransactionOp>> ops, bool retry,
                               std::function<void()> success, std::function<void()> failure) {
  // The lambda is mutable so that the callbacks can be moved on into the retry routine.
  client_.QueueTransaction(*ops, [this, ops, retry, success = std::move(success),
                                  failure = std::move(failure)](const backend::BackendResult& r) mutable {
    if (r.IsSuccess()) {
      if (success) success();
      return;
    }
    engine::Log::Error("SendTransaction error!!! {}", r.GetMessage());
    // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
    RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
    // A second attempt needs both the flag and a routine host; otherwise control goes on to the
    // failure callback and the restart popup.
    if (retry && host != nullptr) {
      auto alive = client_.AliveProbe();
      // The lambda captures nothing and gets everything as parameters. Captures would live in the
      // temporary lambda object, which is gone when the coroutine resumes after its wait.
      host->StartRoutine([](DatabaseManager* self, std::function<bool()> alive,
                            std::shared_ptr<std::vector<TransactionOp>> ops, std::function<void()> success,
                            std::function<void()> failure) -> engine::Routine {
        co_await engine::Wait(retryWs);
        if (!alive()) co_return;
        self->SendOnce(std::move(ops), false, std::move(success), std::move(failure));
      }(this, std::move(alive), ops, std::move(success), std::move(failure)));
      return;
    }
    // Called before the popup, so the caller can put its local values back before the player is
    // asked to restart.
    if (failure) failure();
    ShowRestartPopup();
  });
}

// Only item types are read here, not amounts, so the rewards must already be in the local tables.
// Goods share one operation with each column once: Gold, Gold and Ticket give two columns. Item
// types other than goods and Memory add nothing, so their write has to come in through addValue.
void DatabaseManager::SendTransaction(const std::vector<RewardData>& rewardList, std::optional<TransactionOp> addValue,
                                      std::function<void()> successCallBack, std::function<void()> completeCallBack) {
  std::vector<TransactionOp> list;
  if (addValue) list.push_back(std::move(*addValue));
  std::vector<std::string> goods;
  bool memory = false;
  for (const RewardData& r : rewardList) {
    if (r.itemType == Item_Type::Memory) memory = true;
    if (r.itemType == Item_Type::Gold || r.itemType == Item_Type::BlueStone || r.itemType == Item_Type::MagicStone ||
        r.itemType == Item_Type::Ticket) {
      std::string column = GoodsTable::GetGoodsKey(r.itemType);
      if (std::find(goods.begin(), goods.end(), column) == goods.end()) goods.push_back(column);
    }
  }
  if (!goods.empty()) list.push_back(goodsTable.Operation(goods));
  if (memory) list.push_back(statusTable.Operation(std::vector<std::string>{StatusTable::Memory}));
  // The other overload takes the complete callback before the success callback, the reverse of
  // this one.
  SendTransaction(std::move(list), true, std::move(completeCallBack), std::move(successCallBack));
}

// Keep this list equal to the cases of AddLocalValue and GetItemTypeTransactionValue; a type
// missing there ends in their notice popup.
bool DatabaseManager::CanAddLocalValue(Item_Type itemType) {
  switch (itemType) {
    case Item_Type::Gold:
    case Item_Type::BlueStone:
    case Item_Type::MagicStone:
    case Item_Type::Ticket:
    case Item_Type::Memory:
    case Item_Type::costume1:
      return true;
    default:
      return false;
  }
}

void DatabaseManager::AddLocalValue(Item_Type itemType, double amount) {
  switch (itemType) {
    case Item_Type::Gold:
    case Item_Type::BlueStone:
    case Item_Type::MagicStone:
    case Item_Type::Ticket:
      goodsTable.AddLocalData(GoodsTable::GetGoodsKey(itemType), static_cast<float>(amount));
      return;
    case Item_Type::Memory:
      if (auto* cell = statusTable.GetTableData(StatusTable::Memory)) {
        // The sum is made as a double and its fraction is cut off: 10 plus 2.7 is stored as 12.
        cell->Set(static_cast<int>(std::trunc(cell->Value() + amount)));
      }
      return;
    case Item_Type::costume1:
      // A costume is owned or not, so the amount plays no part. The item's name serves as the
      // column key.
      if (CostumeServerData* c = costumeServerTable.Find(ItemTypeName(itemType))) c->hasCostume.Set(true);
      return;
    default:
      ShowConfirm(std::string(CommonString::Notice), "Item_Type " + ItemTypeName(itemType) + " is not defined", {});
  }
}

// Gives the operation for the column that AddLocalValue changes for the same type, or nullopt
// after a notice for other types.
std::optional<DatabaseManager::TransactionOp> DatabaseManager::GetItemTypeTransactionValue(Item_Type itemType) {
  switch (itemType) {
    case Item_Type::Gold:
    case Item_Type::BlueStone:
    case Item_Type::MagicStone:
    case Item_Type::Ticket:
      return goodsTable.Operation(std::vector<std::string>{GoodsTable::GetGoodsKey(itemType)});
    case Item_Type::Memory:
      return statusTable.Operation(std::vector<std::string>{StatusTable::Memory});
    case Item_Type::costume1:
      return costumeServerTable.Operation(std::vector<std::string>{ItemTypeName(itemType)});
    default:
      ShowConfirm(std::string(CommonString::Notice), "등록되지 않은 트랜젝션 타입 " + ItemTypeName(itemType), {});
      return std::nullopt;
  }
}

void DatabaseManager::GetPostItem(Item_Type itemType, double amount) {
  // The local change comes first, so the operation is built after the amount has been added.
  AddLocalValue(itemType, amount);
  if (auto op = GetItemTypeTransactionValue(itemType)) SendTransaction({*op}, true, {}, {});
}

// build runs when the delay ends, not when the write is scheduled, so changes made in between are
// included. It must therefore capture only what is still valid by then. An empty result sends
// nothing.
void DatabaseManager::ScheduleTransaction(const std::string& key, double delaySeconds,
                                          std::function<std::vector<TransactionOp>()> build) {
  auto alive = client_.AliveProbe();
  DelayedServerSync::Instance().Schedule(
      key, delaySeconds, DelayedServerSync::Write([this, alive, key, build](bool synchronous) {
        if (!alive()) return;
        std::vector<TransactionOp> ops = build();
        if (ops.empty()) return;
        if (!synchronous) {
          SendBuilt(std::move(ops), build, true);
          return;
        }
        // The synchronous path calls the client directly and only logs a failure, with no retry or
        // popup.
        const backend::BackendResult r = client_.Call(backend::requests::Transaction(ops));
        if (!r.IsSuccess()) engine::Log::Error("{} write on quit failed: {}", key, r.GetMessage());
      }));
}

// Takes the builder along with the operations so that a retry can make a new list. An empty list
// ends the chain, also when the rebuilt one has nothing left to send.
void DatabaseManager::SendBuilt(std::vector<TransactionOp> ops, std::function<std::vector<TransactionOp>()> build,
                                bool retry) {
  if (ops.empty()) return;
  client_.QueueTransaction(ops, [this, build = std::move(build), retry](const backend::BackendResult& r) {
    if (r.IsSuccess()) return;
    engine::Log::Error("SendTransaction error!!! {}", r.GetMessage());
    if (!retry) {
      ShowRestartPopup();
      return;
    }
    // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
    RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
    if (host == nullptr) {
      SendBuilt(build(), build, false);
      return;
    }
    // The retry is built again: what changed during the wait must not be overwritten by the
    // values of the first attempt.
    host->StartRoutine([](DatabaseManager* self, std::function<bool()> alive,
                          std::function<std::vector<TransactionOp>()> build) -> engine::Routine {
      co_await engine::Wait(retryWs);
      // Checked before build is called as well, since the builder may read tables of the destroyed
      // manager.
      if (!alive()) co_return;
      self->SendBuilt(build(), build, false);
    }(this, client_.AliveProbe(), build));
  });
}

// Does nothing without the sheets or for a key that has no mission row.
void DatabaseManager::UpdateDailyMission(DailyMissionKey key, int count) {
  if (!TableManager::IsInstance()) return;
  const DailyMissionData* row = TableManager::Instance().DailyMissionDatas().Find(static_cast<int>(key));
  if (row == nullptr) return;
  const std::string column = row->stringid;
  // The counter changes at once and only its server write is delayed. DailyMissionClaim cancels
  // that write by the same key when it sends the counter itself.
  dailyMissionTable.UpdateMissionData(column, count);
  // Auto-hunt raises the kill counter every second or so: the cap keeps it from waiting forever.
  DelayedServerSync::Instance().Schedule(DailyMissionSyncKey(column), 3.0, DailyMissionMaxWait,
                                         client_.Guard([this, column] { dailyMissionTable.SyncToServerEach(column); }));
}

// The costume names double as column keys of the costume table, so they have to match the sheet's
// stringids exactly.
std::string DatabaseManager::ItemTypeName(Item_Type type) {
  switch (type) {
    case Item_Type::Gold:
      return "Gold";
    case Item_Type::BlueStone:
      return "BlueStone";
    case Item_Type::MagicStone:
      return "MagicStone";
    case Item_Type::Memory:
      return "Memory";
    case Item_Type::Ticket:
      return "Ticket";
    case Item_Type::Weapon0:
      return "Weapon0";
    case Item_Type::Weapon1:
      return "Weapon1";
    case Item_Type::Weapon2:
      return "Weapon2";
    case Item_Type::MagicBook0:
      return "MagicBook0";
    case Item_Type::MagicBook1:
      return "MagicBook1";
    case Item_Type::MagicBook2:
      return "MagicBook2";
    case Item_Type::costume0:
      return "costume0";
    case Item_Type::costume1:
      return "costume1";
    case Item_Type::costume2:
      return "costume2";
    case Item_Type::costume3:
      return "costume3";
    case Item_Type::pet0:
      return "pet0";
    case Item_Type::pet1:
      return "pet1";
    case Item_Type::pet2:
      return "pet2";
    case Item_Type::pet3:
      return "pet3";
  }
  // Reached by values without a case above, which are shown as their number.
  return std::to_string(static_cast<int>(type));
}

}  // namespace mageborn
