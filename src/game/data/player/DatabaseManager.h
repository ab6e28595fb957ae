#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "backend/client/BackendResult.h"
#include "engine/core/Routine.h"
#include "game/data/player/BossServerTable.h"
#include "game/data/player/CollectionTable.h"
#include "game/data/player/CostumeServerTable.h"
#include "game/data/player/DailyMissionTable.h"
#include "game/data/player/DailyPassServerTable.h"
#include "game/data/player/EquipmentTable.h"
#include "game/data/player/GoodsTable.h"
#include "game/data/player/GrowthTable.h"
#include "game/data/player/IAPServerTable.h"
#include "game/data/player/MagicBookTable.h"
#include "game/data/player/PassServerTable.h"
#include "game/data/player/PetServerTable.h"
#include "game/data/player/PlayerDataClient.h"
#include "game/data/player/PlayerDataPrompts.h"
#include "game/data/player/PostReceiptTable.h"
#include "game/data/player/RankTable.h"
#include "game/data/player/SkillServerTable.h"
#include "game/data/player/StatusTable.h"
#include "game/data/player/UserInfoTable.h"
#include "game/data/player/WeaponTable.h"
#include "game/framework/GameTypes.h"

namespace mageborn::backend {
class BackendClient;
}

namespace mageborn {

class PopupManager;

// Owns the 19 player tables for the whole run and the shared write paths: the load at sign-in,
// transactions with one delayed retry, and reward application (local first, then the new
// absolute values in one write).
class DatabaseManager {
 public:
  using TransactionOp = backend::requests::TransactionOp;

  static constexpr const char* inDate_str = "inDate";
  static constexpr const char* format_string = "S";
  static constexpr const char* format_Number = "N";
  static constexpr const char* format_bool = "BOOL";
  static constexpr const char* format_dic = "M";
  static constexpr const char* format_list = "L";
  static constexpr double retryWs = 3.0;

  explicit DatabaseManager(backend::BackendClient& client, PlayerDataPrompts* prompts = nullptr);
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;

  // The installed instance, for code that reaches the player data from anywhere.
  static DatabaseManager& Instance();
  static bool IsInstance();
  static void Install(std::unique_ptr<DatabaseManager> manager);
  static void Uninstall();

  // Every completion queued through it is dropped once this manager is destroyed.
  PlayerDataClient& client() { return client_; }
  void SetPrompts(PlayerDataPrompts* prompts) { prompts_ = prompts; }
  // The prompts shown as the game's popups (kept by this manager).
  void UsePopups(PopupManager& popups);

  // Enqueues the own-row read of every table, in the order the sign-in relies on.
  void LoadTables();
  std::vector<PlayerTable*> TablesInLoadOrder();
  bool AllTablesLoaded();

  void ShowCommonErrorPopup(const backend::BackendResult& result, std::function<void()> retryCallBack);
  void ShowConfirm(const std::string& title, const std::string& text, std::function<void()> onConfirm);
  void PostSystemMessage(const std::string& text);
  // Titled "알림"; stays open and sends the player to the store on each confirm.
  void ShowVersionUpPopup(const std::string& text);

  // A failed write is retried once after 3 seconds on the shared routine host; a second failure
  // asks for a restart. completeCallBack runs once, after the first attempt.
  void SendTransaction(std::vector<TransactionOp> list, bool retry, std::function<void()> completeCallBack,
                       std::function<void()> successCallBack);
  // The same write with its retry, for writes whose local change must not stand unstored:
  // failureCallBack runs when the retry has failed too, before the restart popup.
  void SendTransactionOrRevert(std::vector<TransactionOp> list, std::function<void()> successCallBack,
                               std::function<void()> failureCallBack);
  // One transaction `delaySeconds` after the last schedule of `key`, built when it is sent so it
  // carries the values of that moment. A flush sends it early; on quit it is sent synchronously.
  void ScheduleTransaction(const std::string& key, double delaySeconds,
                           std::function<std::vector<TransactionOp>()> build);
  // The reward form: the amounts are already applied locally; writes the goods and memory they
  // touched (each column once, with its current value), after `addValue` if given.
  void SendTransaction(const std::vector<RewardData>& rewardList, std::optional<TransactionOp> addValue,
                       std::function<void()> successCallBack, std::function<void()> completeCallBack);

  void AddLocalValue(Item_Type itemType, double amount);
  // The kinds AddLocalValue and GetItemTypeTransactionValue know; any other is refused by both.
  static bool CanAddLocalValue(Item_Type itemType);
  std::optional<TransactionOp> GetItemTypeTransactionValue(Item_Type itemType);
  // Mail and coupon receipt: add locally, then write that column with retry.
  void GetPostItem(Item_Type itemType, double amount);

  // Raises a daily mission counter; it is written 3 seconds after the last raise.
  void UpdateDailyMission(DailyMissionKey key, int count);
  static constexpr double DailyMissionMaxWait = 15.0;
  static std::string DailyMissionSyncKey(const std::string& column) { return "DailyMission." + column; }

  static std::string ItemTypeName(Item_Type type);

  UserInfoTable userInfoTable;
  StatusTable statusTable;
  GrowthTable growthTable;
  GoodsTable goodsTable;
  EquipmentTable equipmentTable;
  WeaponTable weaponTable;
  MagicBookTable magicBookTable;
  PetServerTable petTable;
  CostumeServerTable costumeServerTable;
  SkillServerTable skillServerTable;
  CollectionTable collectionTable;
  DailyMissionTable dailyMissionTable;
  PassServerTable passServerTable;
  DailyPassServerTable dailyPassServerTable;
  BossServerTable bossServerTable;
  IAPServerTable iapServerTable;
  PostReceiptTable postReceiptTable;
  RankTable_Level rankTables_level;
  RankTable_Boss0 rankTables_Boss0;
  RankTable_InfinityTower rankTable_InfinityTower;

 private:
  void ShowRestartPopup();
  static engine::Routine TransactionRetryRoutine(DatabaseManager* self, std::function<bool()> alive,
                                                 std::vector<TransactionOp> list);
  void SendOnce(std::shared_ptr<std::vector<TransactionOp>> ops, bool retry, std::function<void()> success,
                std::function<void()> failure);
  // A scheduled write: its retry is built anew from the values current then.
  void SendBuilt(std::vector<TransactionOp> ops, std::function<std::vector<TransactionOp>()> build, bool retry);

  PlayerDataClient client_;
  PlayerDataPrompts* prompts_;
  std::unique_ptr<PlayerDataPrompts> popupPrompts_;
};

}  // namespace mageborn
