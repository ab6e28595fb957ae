#pragma once

#include <vector>

#include "backend/service/ServiceConfig.h"

namespace mageborn::backend {

// The game's three rankings (id, table, score column); the ids are the game's ranking constants.
inline std::vector<RankingConfig> GameRankings() {
  return {{"Rank_Level", "Rank_Level", "Level"}, {"Rank_Boss_0", "Rank_Boss_0", "Score"}, {"Rank_Infinity", "Rank_Infinity", "Floor"}};
}

}  // namespace mageborn::backend
