/*
 * Sends the player's scores to the ranking boards and fetches rankings back. Each update goes
 * through Submit, which packs the score with the current profile and leaves the sending to
 * SendNextFrame. Own-rank requests meet in RequestMyRank, which reports to an optional callback
 * and the board's signal and keeps the result in myRankInfo. Both directions use DatabaseManager's
 * client, and requests made without that manager are dropped without calling back.
 */
#include "game/screens/social/RankManager.h"

#include <nlohmann/json.hpp>

#include "backend/client/BackendClient.h"
#include "backend/client/BackendRequests.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/battle/player/PlayerStats.h"
#include "game/data/player/DatabaseManager.h"
#include "game/startup/PlayerData.h"

namespace mageborn {

const char* RankManager::Uuid(RankType type) {
  switch (type) {
    case RankType::Level:
      return LevelRankUuid;
    case RankType::Boss:
      return BossRankUuid;
    case RankType::Infinity:
      return InfinityRankUuid;
    default:
      return "";
  }
}

// Types other than Boss and Infinity, None included, share the level signal.
engine::Signal<const RankManager::Entry&>& RankManager::SignalOf(RankType type) {
  if (type == RankType::Boss) return WhenMyBossRankLoadComplete;
  if (type == RankType::Infinity) return WhenInfinityRankLoadComplete;
  return WhenMyLevelRankLoadComplete;
}

// Needs a live DatabaseManager; Submit checks for one before calling. Without PlayerData the
// nickname is packed as an empty text.
std::string RankManager::ProfileText() {
  DatabaseManager& db = DatabaseManager::Instance();
  const EquipmentTable& eq = db.equipmentTable;
  const std::string nickname = PlayerData::IsInstance() ? PlayerData::Instance().NickName : std::string();
  return RankInfo::PackProfile(eq.Value(EquipmentTable::Costume), eq.Value(EquipmentTable::Pet),
                               eq.Value(EquipmentTable::Weapon), eq.Value(EquipmentTable::MagicBook),
                               PlayerStats::GetTotalPower(), nickname);
}

void RankManager::Subscribe() {
  // The flag is set only once the database exists, so a call made too early does nothing and can
  // be repeated; later calls do not subscribe twice.
  if (subscribed_ || !DatabaseManager::IsInstance()) return;
  subscribed_ = true;
  auto* level = DatabaseManager::Instance().statusTable.GetTableData(StatusTable::Level);
  if (level != nullptr) Own(level->SubscribeChanges([this](int) { UpdateUserRank_Level(); }));
}

void RankManager::Submit(RankType type, const char* column, double score, const char* logName) {
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  // The casts give the conditional one common type. The table is needed for its Indate, which goes
  // into the request along with the board's id.
  const PlayerTable& table = type == RankType::Level  ? static_cast<const PlayerTable&>(db.rankTables_level)
                             : type == RankType::Boss ? static_cast<const PlayerTable&>(db.rankTables_Boss0)
                                                      : static_cast<const PlayerTable&>(db.rankTable_InfinityTower);
  // Score and profile are captured now, so the request sent a frame later carries the values from
  // the moment of this call.
  const nlohmann::json columns{{column, score}, {"NickName", ProfileText()}};
  // A null pointer must not reach the std::string constructor, so it becomes an empty name, which
  // the completion takes as the sign to log nothing.
  const std::string name = logName == nullptr ? "" : logName;
  backend::BackendClient::Completion done = db.client().Guard([name](const backend::BackendResult& r) {
    if (name.empty()) return;  // the level's answer is not looked at
    if (r.IsSuccess()) {
      engine::Log::Info("랭킹 등록 성공! {}", name);
    } else {
      engine::Log::Warning("랭킹 등록 실패 {} {}", name, r.GetMessage());
    }
  });
  StartRoutine(
      SendNextFrame(backend::requests::RankingScore(Uuid(type), table.Indate, columns.dump()), std::move(done)));
}

// The server checks a score against the player's stored rows, so the writes queued in the same
// frame (a level-up's save, a tower clear's new floor) have to reach it first.
engine::Routine RankManager::SendNextFrame(backend::ApiRequest request, backend::BackendClient::Completion done) {
  co_await engine::NextFrame();
  // Checked again because the manager may have gone during the frame; the score is then not sent.
  if (DatabaseManager::IsInstance())
    DatabaseManager::Instance().client().Raw().Enqueue(std::move(request), std::move(done));
}

void RankManager::UpdateUserRank_Level() {
  Submit(RankType::Level, "Level", DatabaseManager::Instance().statusTable.Value(StatusTable::Level), nullptr);
}
void RankManager::UpdateBoss0_Score(float score) { Submit(RankType::Boss, "Score", score, "UpdateBoss0_Score"); }
// The floor is sent as given. The + 1 belongs to RankInfo::ScoreText, which shows 2 as floor 3.
void RankManager::UpdatInfinityTower_Score(float floor) { Submit(RankType::Infinity, "Floor", floor, "InfinityTower"); }

// The uuid picks the board, whatever the method's name says, and the callback gets the raw answer,
// failures included. It is not called if this manager is gone by then.
void RankManager::GetRankerList_level(const std::string& uuid, int count, ListCallback callback) {
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  engine::Ref<RankManager> self(this);
  db.client().Raw().Enqueue(backend::requests::RankingTop(uuid, count),
                            db.client().Guard([self, callback = std::move(callback)](const backend::BackendResult& r) {
                              if (self && callback) callback(r);
                            }));
}

void RankManager::RequestMyRank(RankType type, std::function<void(const Entry&)> done) {
  if (!DatabaseManager::IsInstance()) return;
  DatabaseManager& db = DatabaseManager::Instance();
  engine::Ref<RankManager> self(this);
  db.client().Raw().Enqueue(backend::requests::RankingMine(Uuid(type)),
                            db.client().Guard([self, type, done = std::move(done)](const backend::BackendResult& r) {
                              if (!self) return;
                              // Stays empty when the request fails, the list has no rows or the
                              // first row has no rank. Listeners are still told, so they must
                              // handle an empty entry.
                              Entry entry;
                              if (r.IsSuccess()) {
                                const backend::JsonValue rows = r.GetJson()["rows"];
                                if (rows.IsArray() && rows.Size() > 0) entry = RankInfo::FromRow(rows[0], type);
                              }
                              // The callback and the signal run before myRankInfo changes, so code
                              // that reads the map from inside them sees the previous entry; the
                              // new one is the argument. A failed request also replaces the stored
                              // rank with an empty entry.
                              if (done) done(entry);
                              self->SignalOf(type).Emit(entry);
                              self->myRankInfo[type] = entry;
                            }));
}

// Takes no callback, so its result is seen through WhenMyLevelRankLoadComplete or the stored
// entry.
void RankManager::RequestMyLevelRank() { RequestMyRank(RankType::Level); }
void RankManager::RequestMyBossRank(std::function<void(const Entry&)> whenLoadSuccess) {
  RequestMyRank(RankType::Boss, std::move(whenLoadSuccess));
}
void RankManager::RequestInfinityTowerRank(std::function<void(const Entry&)> whenLoadSuccess) {
  RequestMyRank(RankType::Infinity, std::move(whenLoadSuccess));
}

}  // namespace mageborn
