#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "game/battle/auto/BalanceRun.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/TableManager.h"

namespace mageborn {
namespace {

// A few game minutes of the balance run on the shipped sheets: the missions it fills and the pass
// steps it reaches pay blue stones (the first day's attendance at once), and those stones buy
// summons that it wears.
TEST(BalanceRunTest, MissionAndPassStonesPayForSummonsWithinTheFirstMinutes) {
  GameSheets sheets;
  const DataCheckReport check = DataCheck::Load(MAGEBORN_SOURCE_DIR "/assets", sheets);
  ASSERT_TRUE(check.Ok()) << check.ToString();
  TableManager::Install(std::make_unique<TableManager>(std::move(sheets)));
  const std::filesystem::path report =
      std::filesystem::temp_directory_path() / ("mageborn-balance-test-" + std::to_string(::getpid()) + ".json");
  BalanceRun::Options options;
  options.gameMinutes = 4;
  options.reportPath = report.string();
  options.assetRoots = {MAGEBORN_SOURCE_DIR "/assets", MAGEBORN_BINARY_DIR "/assets"};
  ASSERT_EQ(BalanceRun::Run(options), 0);
  nlohmann::json r;
  std::ifstream(report) >> r;
  std::error_code ignored;
  std::filesystem::remove(report, ignored);

  const auto& series = r.at("series");
  ASSERT_FALSE(series.empty());
  EXPECT_GE(series.front().at("blueStoneIncome").get<double>(), 300) << "the first day's attendance";
  const auto& last = series.back();
  EXPECT_GT(last.at("summons").get<int>(), 0);
  EXPECT_GE(last.at("passSteps").get<int>(), 2) << "level 5 on the level pass, 100 kills on the daily pass";
  EXPECT_GT(last.at("blueStoneIncome").get<double>(), series.front().at("blueStoneIncome").get<double>());
  EXPECT_GT(last.at("weapon").get<int>(), 0) << "a drawn staff outranks the starting one";
  EXPECT_GE(last.at("magicBook").get<int>(), 0) << "a drawn book is worn";
}

}  // namespace
}  // namespace mageborn
