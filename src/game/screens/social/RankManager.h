#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "backend/client/BackendClient.h"
#include "backend/client/BackendResult.h"
#include "engine/reactive/Signal.h"
#include "game/framework/SingletonComponent.h"
#include "game/screens/social/RankInfo.h"

namespace mageborn {

// Submits the player's scores and reads the player's own entries of the three rankings. Every
// request goes through the send queue and carries its own callback, so two boards asking at
// once each get their own answer.
class RankManager : public SingletonComponent<RankManager> {
 public:
  using Entry = std::optional<RankInfo>;
  using ListCallback = std::function<void(const backend::BackendResult&)>;

  static constexpr const char* LevelRankUuid = "Rank_Level";
  static constexpr const char* BossRankUuid = "Rank_Boss_0";
  static constexpr const char* InfinityRankUuid = "Rank_Infinity";
  static const char* Uuid(RankType type);

  std::map<RankType, Entry> myRankInfo{
      {RankType::Boss, std::nullopt}, {RankType::Level, std::nullopt}, {RankType::Infinity, std::nullopt}};
  engine::Signal<const Entry&> WhenMyLevelRankLoadComplete;
  engine::Signal<const Entry&> WhenMyBossRankLoadComplete;
  engine::Signal<const Entry&> WhenInfinityRankLoadComplete;

  // Once after sign-in: every later level change submits the level ranking.
  void Subscribe();
  void UpdateUserRank_Level();
  void UpdateBoss0_Score(float score);
  void UpdatInfinityTower_Score(float floor);

  void GetRankerList_level(const std::string& uuid, int count, ListCallback callback);
  void RequestMyLevelRank();
  void RequestMyBossRank(std::function<void(const Entry&)> whenLoadSuccess = {});
  void RequestInfinityTowerRank(std::function<void(const Entry&)> whenLoadSuccess = {});
  // The own entry of any ranking, delivered to its signal and map, then to `done` if given.
  void RequestMyRank(RankType type, std::function<void(const Entry&)> done = {});

  const std::map<RankType, Entry>& MyRankInfo() const { return myRankInfo; }
  engine::Signal<const Entry&>& SignalOf(RankType type);

  // The packed profile of the signed-in player.
  static std::string ProfileText();

 private:
  void Submit(RankType type, const char* column, double score, const char* logName);
  engine::Routine SendNextFrame(backend::ApiRequest request, backend::BackendClient::Completion done);
  bool subscribed_ = false;
};

}  // namespace mageborn
