#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "backend/service/PlayerRows.h"
#include "backend/service/TypedRow.h"
#include "game/battle/auto/BalanceRun.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/rankings/RaidScoreBound.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/BalanceModePolicy.h"

namespace mageborn {
namespace {

// The rows a raid's score is checked against, as the player's tables would store them now.
backend::PlayerRows StoredRows(const DatabaseManager& db) {
  nlohmann::json plain;
  for (const auto& c : db.statusTable.Columns()) plain["Status"][c] = db.statusTable.Value(c);
  for (const auto& c : db.equipmentTable.Columns()) plain["Equipment"][c] = db.equipmentTable.Value(c);
  for (const auto& c : db.weaponTable.Columns()) plain["Weapon"][c] = db.weaponTable.Find(c)->ConvertToString();
  for (const auto& c : db.magicBookTable.Columns())
    plain["MagicBook"][c] = db.magicBookTable.Find(c)->ConvertToString();
  for (const auto& c : db.collectionTable.Columns())
    plain["Collection"][c] = db.collectionTable.Find(c)->ConvertToString();
  plain["Skill"][SkillServerTable::SkillLevel] = db.skillServerTable.Values(SkillServerTable::SkillLevel);
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [table, columns] : plain.items()) {
    nlohmann::json typed = nlohmann::json::object();
    for (const auto& [column, value] : columns.items()) typed[column] = backend::typed_row::FromPlain(value);
    rows.emplace_back(table, typed.dump());
  }
  return backend::PlayerRows(rows);
}

// The run's policy, with the server's boss bound worked out from the player's tables as each
// raid attempt ends.
class BoundWatch : public BalanceRunModes {
 public:
  BoundWatch(BalanceModePolicy& policy, const RaidScoreBound& bound, std::vector<double>& bounds)
      : policy_(policy), bound_(bound), bounds_(bounds) {}
  bool Step(double gameSeconds) override {
    const bool inMode = policy_.Step(gameSeconds);
    if (policy_.raid().size() > bounds_.size())
      bounds_.push_back(bound_.MaxDamage(StoredRows(DatabaseManager::Instance())));
    return inMode;
  }
  bool KeepsGems(double gameSeconds) const override { return policy_.KeepsGems(gameSeconds); }
  void Report(nlohmann::json& report) const override { policy_.Report(report); }
  std::string Line() const override { return policy_.Line(); }

 private:
  BalanceModePolicy& policy_;
  const RaidScoreBound& bound_;
  std::vector<double>& bounds_;
};

// A short balance run of a level-100 player: within the first game day it plays the defense, a
// tower floor and the boss once each (the tower and the raid by the run's own driver, since
// auto-hunt hunts nothing there), sweeps the raid once its score exists, and reports each result.
// The raid's real score fits the bound the server works out from the player's stored rows.
TEST(BalanceRunModesTest, ALevelHundredPlayerPlaysEveryModeOnceAndSweepsTheRaid) {
  GameSheets sheets;
  const DataCheckReport check = DataCheck::Load(MAGEBORN_SOURCE_DIR "/assets", sheets);
  ASSERT_TRUE(check.Ok()) << check.ToString();
  TableManager::Install(std::make_unique<TableManager>(std::move(sheets)));
  const std::filesystem::path report =
      std::filesystem::temp_directory_path() / ("mageborn-balance-modes-" + std::to_string(::getpid()) + ".json");
  BalanceRun::Options options;
  options.gameMinutes = 6;
  options.reportPath = report.string();
  options.assetRoots = {MAGEBORN_SOURCE_DIR "/assets", MAGEBORN_BINARY_DIR "/assets"};
  std::string error;
  options.profile = AccountProfile::Load(MAGEBORN_SOURCE_DIR "/tests/scripts/level-100.json", error);
  ASSERT_TRUE(options.profile) << error;
  auto bound = RaidScoreBound::Load(TableManager::Instance().Sheets(), MAGEBORN_SOURCE_DIR "/assets", error);
  ASSERT_TRUE(bound) << error;
  BalanceModePolicy policy;
  std::vector<double> bounds;
  options.modes = [&] { return std::make_unique<BoundWatch>(policy, *bound, bounds); };
  ASSERT_EQ(BalanceRun::Run(options), 0);
  nlohmann::json r;
  std::ifstream(report) >> r;
  std::error_code ignored;
  std::filesystem::remove(report, ignored);

  const auto& modes = r.at("modes");
  ASSERT_EQ(modes.at("defense").size(), 1u) << "once a day";
  EXPECT_GT(modes.at("defense")[0].at("kills").get<int>(), 0);

  ASSERT_EQ(modes.at("tower").size(), 1u) << "once a day";
  const auto& floor = modes.at("tower")[0];
  EXPECT_EQ(floor.at("floor").get<int>(), 0);
  EXPECT_TRUE(floor.at("cleared").get<bool>()) << "the driver reaches the floor's monsters";
  EXPECT_GT(floor.at("reward").get<long long>(), 0);
  EXPECT_EQ(modes.at("towerFloorsCleared").get<int>(), 1);

  ASSERT_EQ(modes.at("raid").size(), 1u) << "once a day";
  const double score = modes.at("raid")[0].at("score").get<double>();
  EXPECT_GT(score, 0) << "the driver fights the boss";
  EXPECT_FALSE(modes.at("raid")[0].at("rewards").empty());
  ASSERT_EQ(bounds.size(), 1u);
  EXPECT_LT(score, bounds[0]) << "an honest score the server would refuse";
  std::printf("raid score %.0f, the server's bound %.0f (%.1f x)\n", score, bounds[0], bounds[0] / score);

  // Ten tickets: one for the entry, one kept for the next day, eight spare: the x1 toggle.
  ASSERT_EQ(modes.at("sweeps").size(), 1u) << "once a day";
  const auto& sweep = modes.at("sweeps")[0];
  EXPECT_EQ(sweep.at("count").get<int>(), 1);
  EXPECT_DOUBLE_EQ(sweep.at("score").get<double>(), score);
  EXPECT_EQ(sweep.at("rewards"), modes.at("raid")[0].at("rewards")) << "a sweep at the score pays what the attempt did";
}

}  // namespace
}  // namespace mageborn
