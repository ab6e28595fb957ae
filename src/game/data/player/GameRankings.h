#pragma once

#include <vector>

#include "backend/service/ServiceConfig.h"

namespace mageborn {

// The game's three rankings (id, table, score column) as the service is configured with them by
// the game's embedded back-end, mageborn-server and mageborn-admin. The ids are the table names
// of RankTable_Level, RankTable_Boss0 and RankTable_InfinityTower.
inline std::vector<backend::RankingConfig> GameRankings() {
  return {{"Rank_Level", "Rank_Level", "Level"},
          {"Rank_Boss_0", "Rank_Boss_0", "Score"},
          {"Rank_Infinity", "Rank_Infinity", "Floor"}};
}

}  // namespace mageborn
