#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "backend/client/BackendClient.h"
#include "backend/client/BackendRequests.h"
#include "backend/http/HttpTransport.h"
#include "backend/http/ServerProcess.h"
#include "backend/store/TestDatabases.h"
#include "game/data/rankings/RaidScoreBound.h"

namespace mageborn {
namespace {

using backend::BackendClient;
using backend::HttpTransport;

// mageborn-server with the game's rankings checks each score against the player's stored rows;
// a refused score is a 400 that changes neither the ranking nor the row.
class RankingScoreChecks : public ::testing::TestWithParam<std::string> {};

TEST_P(RankingScoreChecks, ScoresMustMatchOrFitTheStoredRows) {
  if (!backend::testing::Available(GetParam())) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  std::string error;
  auto raid = RaidScoreBound::Load(MAGEBORN_ASSET_DIR_FOR_TESTS, error);
  ASSERT_TRUE(raid) << error;
  auto boundAt = [&](double intLevel) {
    return raid->MaxDamage([&](const std::string& key) -> std::optional<double> {
      if (key == "IntLevel_Gold") return intLevel;
      return std::nullopt;
    });
  };

  backend::test::ServerProcess server({"--db", backend::testing::FreshDatabaseUrl(GetParam())});
  ASSERT_TRUE(server.Running()) << server.Output();
  const std::uint16_t port = server.Port();
  BackendClient c([port] { return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port}); }, {},
                  1);
  ASSERT_EQ(c.SignUpCustom("ranked", "pw-ranked").GetStatusCode(), "201");
  ASSERT_TRUE(c.LoginCustom("ranked", "pw-ranked").IsSuccess());
  auto insert = [&](const char* table, const std::string& columns) {
    return c.Insert(table, columns).GetJson()["inDate"].AsString();
  };
  const std::string levelRow = insert("Rank_Level", "{}"), bossRow = insert("Rank_Boss_0", "{}"),
                    towerRow = insert("Rank_Infinity", "{}");
  auto submit = [&](const char* ranking, const std::string& row, const std::string& column, double score) {
    const std::string columns = fmt::format(R"({{"{}":{},"NickName":"me"}})", column, score);
    return c.Call(backend::requests::RankingScore(ranking, row, columns)).GetStatusCode();
  };
  auto mine = [&](const char* ranking) {
    auto rows = c.Call(backend::requests::RankingMine(ranking)).GetJson()["rows"];
    return rows.Size() == 0 ? -1.0 : rows[0]["score"]["N"].AsDouble(-1);
  };

  // Nothing stored yet: nothing to check a level or a floor against.
  EXPECT_EQ(submit("Rank_Level", levelRow, "Level", 1), "400");
  EXPECT_EQ(submit("Rank_Infinity", towerRow, "Floor", 0), "400");

  const std::string status = insert("Status", R"({"Level":100,"IntLevel_Gold":1})");
  insert("UserInfo", R"({"currentFloorIdx":5})");
  const double atStart = boundAt(1), atTop = boundAt(50000);
  ASSERT_GT(atTop, atStart * 2);
  struct Case {
    const char* ranking;
    const std::string& row;
    const char* column;
    double score;
    const char* status;
  };
  const Case cases[] = {
      {"Rank_Level", levelRow, "Level", 101, "400"},
      {"Rank_Level", levelRow, "Level", 100.5, "400"},
      {"Rank_Level", levelRow, "Level", 100, "200"},
      {"Rank_Level", levelRow, "Level", 99, "400"},  // a lower level is as false as a higher one
      {"Rank_Infinity", towerRow, "Floor", 5, "400"},  // the floor not yet cleared
      {"Rank_Infinity", towerRow, "Floor", 4, "200"},
      {"Rank_Boss_0", bossRow, "Score", -1, "400"},
      {"Rank_Boss_0", bossRow, "Score", atStart * 1.2, "400"},
      {"Rank_Boss_0", bossRow, "Score", atStart * 0.9, "200"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(submit(k.ranking, k.row, k.column, k.score), k.status) << k.ranking << " " << k.score;
  }
  EXPECT_EQ(mine("Rank_Level"), 100);
  EXPECT_EQ(mine("Rank_Infinity"), 4);
  EXPECT_DOUBLE_EQ(mine("Rank_Boss_0"), atStart * 0.9);
  // The refused submits wrote nothing into the rows either.
  EXPECT_EQ(c.Call(backend::requests::MyRows("Rank_Level")).GetJson()["rows"][0]["Level"]["N"].AsString(), "100");

  // A stronger stored character may deal more, but never more than the sheets' top levels allow.
  ASSERT_TRUE(c.Update("Status", status, R"({"IntLevel_Gold":1000000000})").IsSuccess());
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", atStart * 1.2), "200");
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", atTop * 1.05), "400");
  EXPECT_DOUBLE_EQ(mine("Rank_Boss_0"), atStart * 1.2);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankingScoreChecks, ::testing::ValuesIn(backend::testing::DatabaseKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace mageborn
