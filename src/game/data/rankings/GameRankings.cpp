/*
 * Sets up three rankings, each with a check of a submitted score against the player's stored rows.
 * A check returns nothing to accept the score, or a text with the reason to refuse it.
 */
#include "game/data/rankings/GameRankings.h"

#include <cmath>

#include <fmt/format.h>

#include "game/data/rankings/RaidScoreBound.h"

namespace mageborn {

namespace {

using backend::PlayerRows;

// The score must be the stored whole number of a column, plus `offset`.
backend::ScoreCheck StoredWholeNumber(std::string table, std::string column, double offset) {
  // Captured by value, because the check is called after this function's parameters are gone.
  return [table, column, offset](const PlayerRows& rows, double score) -> std::optional<std::string> {
    std::optional<double> stored = rows.Number(table, column);
    if (!stored) return fmt::format("no stored {}.{} to check the score against", table, column);
    // With offset -1, a stored currentFloorIdx of 12 accepts only the score 11.
    const double expected = std::floor(*stored) + offset;
    if (score != expected) return fmt::format("score {} does not match the stored {}.{}", score, table, column);
    return std::nullopt;
  };
}

}  // namespace

std::vector<backend::RankingConfig> GameRankings(std::shared_ptr<const RaidScoreBound> raid) {
  // The captured shared_ptr keeps the bound alive for as long as the check exists.
  backend::ScoreCheck boss = [raid](const PlayerRows& rows, double score) -> std::optional<std::string> {
    if (score < 0) return "a boss score cannot be negative";
    // Without a bound there is no upper limit to compare with, so only the sign is checked.
    if (!raid) return std::nullopt;
    const double most = raid->MaxDamage(rows);
    if (score > most) return fmt::format("score {} is more than a raid can deal ({:.0f})", score, most);
    return std::nullopt;
  };
  return {{"Rank_Level", "Rank_Level", "Level", StoredWholeNumber("Status", "Level", 0)},
          {"Rank_Boss_0", "Rank_Boss_0", "Score", boss},
          {"Rank_Infinity", "Rank_Infinity", "Floor", StoredWholeNumber("UserInfo", "currentFloorIdx", -1)}};
}

}  // namespace mageborn
