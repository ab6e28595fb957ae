#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "backend/client/BackendClient.h"
#include "backend/client/BackendRequests.h"
#include "backend/http/HttpTransport.h"
#include "backend/http/ServerProcess.h"
#include "backend/service/TypedRow.h"
#include "backend/store/TestDatabases.h"
#include "game/data/rankings/RaidScoreBound.h"
#include "game/data/sheets/DataCheck.h"

namespace mageborn {
namespace {

using backend::BackendClient;
using backend::HttpTransport;

// A new character's stored rows, in the plain columns the game sends: the starting weapon owned
// at level 0, nothing else owned or collected, every skill at level 0.
nlohmann::json NewCharacter(const GameSheets& sheets) {
  nlohmann::json rows;
  rows["Status"] = {{"Level", 100}, {"IntLevel_Gold", 1}};
  rows["Equipment"] = {{"Weapon", 0}, {"MagicBook", -1}};
  for (const auto& w : sheets.weaponTable.dataArray) {
    const int owned = w.id == 0 ? 1 : 0;
    rows["Weapon"][w.stringid] = fmt::format("{},{},0,{}", w.id, owned, owned);
  }
  for (const auto& b : sheets.magicBookTable.dataArray) rows["MagicBook"][b.stringid] = fmt::format("{},0,0,0,0", b.id);
  rows["Collection"] = nlohmann::json::object();
  for (const auto& e : sheets.enemyTable.dataArray) {
    if (e.usecollection && !e.ishardenemy) rows["Collection"][e.collectionkey] = fmt::format("{},0,0", e.id);
  }
  rows["Skill"]["SkillLevel"] = std::vector<int>(sheets.skillTable.dataArray.size(), 0);
  return rows;
}

// The bound of plain rows, typed as the server stores them.
double BoundOf(const RaidScoreBound& raid, const nlohmann::json& plain) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& [table, columns] : plain.items()) {
    nlohmann::json typed = nlohmann::json::object();
    for (const auto& [column, value] : columns.items()) typed[column] = backend::typed_row::FromPlain(value);
    rows.emplace_back(table, typed.dump());
  }
  return raid.MaxDamage(backend::PlayerRows(rows));
}

GameSheets Sheets() {
  GameSheets sheets;
  const DataCheckReport check = DataCheck::Load(MAGEBORN_ASSET_DIR_FOR_TESTS, sheets);
  EXPECT_TRUE(check.Ok()) << check.ToString();
  return sheets;
}

// The bound reads the character from its stored rows: what is stored counts at its level, what
// is missing or unreadable at the sheet's top, and nothing past the top.
TEST(RaidScoreBoundTest, CountsWhatTheStoredRowsHold) {
  std::string error;
  auto raid = RaidScoreBound::Load(MAGEBORN_ASSET_DIR_FOR_TESTS, error);
  ASSERT_TRUE(raid) << error;
  const nlohmann::json fresh = NewCharacter(Sheets());
  const double atFresh = BoundOf(*raid, fresh);
  const double unknown = BoundOf(*raid, {{"Status", fresh["Status"]}});
  EXPECT_LT(atFresh * 100, unknown) << "items, collections and skills at the sheet's top count far more";
  auto with = [&](const char* table, const std::string& column, const nlohmann::json& value) {
    nlohmann::json rows = fresh;
    rows[table][column] = value;
    return BoundOf(*raid, rows);
  };
  struct Case {
    const char* what;
    double bound;
  };
  const Case higher[] = {
      {"the starting weapon levelled", with("Weapon", "weapon0", "0,1,10,1")},
      {"a better weapon owned (its equipped effect counts before the equip is stored)",
       with("Weapon", "weapon19", "19,1,0,1")},
      {"the attack upgrade bought", with("Status", "IntLevel_Gold", 500)},
      {"a skill levelled", with("Skill", "SkillLevel", std::vector<int>(fresh["Skill"]["SkillLevel"].size(), 20))},
      {"a collection levelled", with("Collection", "enemy0", "0,5,0")},
      {"an unreadable weapon record", with("Weapon", "weapon0", "0,1,ten,1")},
      {"a level past the sheet's top", with("Weapon", "weapon0", "0,1,999999,1")},
  };
  for (const Case& c : higher) {
    EXPECT_GT(c.bound, atFresh) << c.what;
    EXPECT_LE(c.bound, unknown) << c.what;
  }
  EXPECT_DOUBLE_EQ(with("Weapon", "weapon0", "0,1,999999,1"), with("Weapon", "weapon0", "0,1,30,1"))
      << "weapon0 tops at level 30";
  EXPECT_DOUBLE_EQ(with("Weapon", "weapon19", "19,0,0,0"), atFresh) << "an unowned weapon at level 0 adds nothing";
}

// mageborn-server with the game's rankings checks each score against the player's stored rows;
// a refused score is a 400 that changes neither the ranking nor the row.
class RankingScoreChecks : public ::testing::TestWithParam<std::string> {};

TEST_P(RankingScoreChecks, ScoresMustMatchOrFitTheStoredRows) {
  if (!backend::testing::Available(GetParam())) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  std::string error;
  auto raid = RaidScoreBound::Load(MAGEBORN_ASSET_DIR_FOR_TESTS, error);
  ASSERT_TRUE(raid) << error;
  // The new character stored below, with the attack upgrade at `intLevel` and weapon0 at `weaponLevel`.
  const nlohmann::json fresh = NewCharacter(Sheets());
  auto boundAt = [&](double intLevel, int weaponLevel = 0) {
    nlohmann::json rows = fresh;
    rows["Status"]["IntLevel_Gold"] = intLevel;
    rows["Weapon"]["weapon0"] = fmt::format("0,1,{},1", weaponLevel);
    return BoundOf(*raid, rows);
  };

  backend::test::ServerProcess server({"--db", backend::testing::FreshDatabaseUrl(GetParam())});
  ASSERT_TRUE(server.Running()) << server.Output();
  const std::uint16_t port = server.Port();
  BackendClient c([port] { return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port}); }, {}, 1);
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
  std::string weapons;
  for (const char* table : {"Equipment", "Weapon", "MagicBook", "Collection", "Skill"}) {
    const std::string row = insert(table, fresh[table].dump());
    if (std::string(table) == "Weapon") weapons = row;
  }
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
      {"Rank_Level", levelRow, "Level", 99, "400"},    // a lower level is as false as a higher one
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

  // A stronger stored character may deal more: a levelled weapon, then the attack upgrade (never
  // more than the sheet's top levels allow).
  const double levelled = boundAt(1, 30), top = boundAt(1e9, 30);
  ASSERT_GT(levelled, atStart * 1.02);
  const double between = (atStart + levelled) / 2;
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", between), "400");
  ASSERT_TRUE(c.Update("Weapon", weapons, R"({"weapon0":"0,1,30,1"})").IsSuccess());
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", between), "200");
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", levelled * 1.05), "400");
  ASSERT_TRUE(c.Update("Status", status, R"({"IntLevel_Gold":1000000000})").IsSuccess());
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", levelled * 1.05), "200");
  EXPECT_EQ(submit("Rank_Boss_0", bossRow, "Score", top * 1.05), "400");
  EXPECT_DOUBLE_EQ(mine("Rank_Boss_0"), levelled * 1.05);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankingScoreChecks, ::testing::ValuesIn(backend::testing::DatabaseKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace mageborn
