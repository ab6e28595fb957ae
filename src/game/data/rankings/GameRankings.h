#pragma once

#include <memory>
#include <vector>

#include "backend/service/ServiceConfig.h"

namespace mageborn {

class RaidScoreBound;

// The game's three rankings (id, table, score column) as the service is configured with them by
// the game's embedded back-end, mageborn-server and mageborn-admin. The ids are the table names
// of RankTable_Level, RankTable_Boss0 and RankTable_InfinityTower.
// Each checks a submitted score against the player's own rows: the level must be the stored
// "Status" level, the tower floor the stored "UserInfo" floor minus one (the floor just cleared),
// and a boss score at most what `raid` says a raid can deal (without one, only a negative boss
// score is refused).
std::vector<backend::RankingConfig> GameRankings(std::shared_ptr<const RaidScoreBound> raid = nullptr);

}  // namespace mageborn
