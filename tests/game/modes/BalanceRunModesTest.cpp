#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/battle/auto/BalanceRun.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/BalanceModePolicy.h"

namespace mageborn {
namespace {

// A short balance run of a level-100 player: within the first game day it plays the defense, a
// tower floor and the boss once each (the tower and the raid by the run's own driver, since
// auto-hunt hunts nothing there), sweeps the raid once its score exists, and reports each result.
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
  options.modes = [] { return std::make_unique<BalanceModePolicy>(); };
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

  // Ten tickets: one for the entry, one kept for the next day, eight spare: the x1 toggle.
  ASSERT_EQ(modes.at("sweeps").size(), 1u) << "once a day";
  const auto& sweep = modes.at("sweeps")[0];
  EXPECT_EQ(sweep.at("count").get<int>(), 1);
  EXPECT_DOUBLE_EQ(sweep.at("score").get<double>(), score);
  EXPECT_EQ(sweep.at("rewards"), modes.at("raid")[0].at("rewards")) << "a sweep at the score pays what the attempt did";
}

}  // namespace
}  // namespace mageborn
