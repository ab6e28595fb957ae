/*
 * Follows ranking data from the packed profile string, through the rows of a server answer, to the
 * views on the board. The first tests parse text alone. The fixture then builds a board and hands
 * it ready-made answers, so the list, medals and leaders can be checked without waiting for
 * requests. The last two tests look at the requests themselves, as the fixture records them: what
 * opening a board asks for, and what a level change submits.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "backend/client/BackendResult.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonImage.h"
#include "engine/ui/Text.h"
#include "game/framework/CommonString.h"
#include "game/framework/CommonUiContainer.h"
#include "game/screens/social/RankInfo.h"
#include "game/screens/social/RankManager.h"
#include "game/screens/social/UiRankBoard.h"
#include "game/screens/social/UiRankView.h"
#include "game/screens/social/UiTopRankerView.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

// Puts a separator between fields but none at the end, so a single empty field gives an empty
// profile.
std::string Joined(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i)
    out += (i ? std::string(CommonString::ChatSplitChar) : "") + fields[i];
  return out;
}

TEST(RankProfile, ReadsEachFieldTolerantly) {
  struct Case {
    std::vector<std::string> fields;
    std::vector<int> numbers;  // costume, pet, weapon, book, power
    std::string nickname;
  };
  // A number that is missing, empty, fractional or too large for an int reads as -1 and does not
  // disturb the fields after it. A written -1 reads the same way.
  const Case cases[] = {
      {{"3", "1", "12", "5", "450", "abc"}, {3, 1, 12, 5, 450}, "abc"},
      {{"x", "1", "", "5.5", "99999999999", "abc"}, {-1, 1, -1, -1, -1}, "abc"},
      // Separators past the fifth belong to the nickname.
      {{"0", "0", "0", "-1", "7", "a", "b"}, {0, 0, 0, -1, 7}, "a" + std::string(CommonString::ChatSplitChar) + "b"},
      {{"2", "3"}, {2, 3, -1, -1, -1}, ""},
      {{""}, {-1, -1, -1, -1, -1}, ""},
  };
  for (const Case& c : cases) {
    RankInfo info;
    info.ParseProfile(Joined(c.fields));
    EXPECT_EQ((std::vector<int>{info.costumeIdx, info.petIddx, info.weaponIdx, info.magicbookIdx, info.fightPointIdx}),
              c.numbers)
        << Joined(c.fields);
    EXPECT_EQ(info.NickName, c.nickname);
  }
  // Power past an int is clamped before it is written, and reads back.
  RankInfo back;
  // Unclamped, the digits of 1e30 would read back as -1, like the 99999999999 above.
  back.ParseProfile(RankInfo::PackProfile(1, -1, 2, -1, 1e30, "me"));
  EXPECT_EQ(back.fightPointIdx, 2147483647);
  EXPECT_EQ(back.NickName, "me");
}

TEST(RankProfile, RowsWithBadCellsStillRead) {
  // Two of the four entries survive. The second has its cells but with unusable values, so it is
  // kept with defaults; the third lacks rank and nickname and is dropped, as is the plain string.
  const auto rows = backend::JsonValue::Parse(R"([
    {"rank":{"N":"1"},"score":{"N":"12.7"},"NickName":{"S":"a"}},
    {"rank":{"N":"two"},"score":{"N":"nan"},"NickName":7},
    {"score":{"N":"3"}},
    "junk"])");
  const auto infos = RankInfo::FromRows(rows, RankType::Level);
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].Score, 12);  // the level reads whole
  EXPECT_EQ(infos[1].Rank, -1);
  EXPECT_EQ(infos[1].Score, 0);
  EXPECT_EQ(infos[1].NickName, "");
  // Tower scores count from zero, so 0 shows as the first floor down. Boss scores split at ten
  // thousand: 12345 becomes 1만 and 2345.
  EXPECT_EQ(RankInfo::ScoreText(RankType::Infinity, 0), "지하 1층");
  EXPECT_EQ(RankInfo::ScoreText(RankType::Level, 12), "Lv 12");
  EXPECT_EQ(RankInfo::ScoreText(RankType::Boss, 12345), "1만2345");
}

class RankingTest : public testing::ScreensFixture {
 protected:
  RankingTest() {
    // The leaders' skeletons come from the generated art.
    engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
    scene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
    ranks_ = &scene().CreateGameObject("Ranks").AddComponent<RankManager>();
    board_ = &UiRankBoard::Build(ui());
    board_->gameObject().SetActive(true);
    Step();
  }

  // Row i has rank firstRank + i, score 100 - i and name "p" + i, so index 4 is rank 5, "p4",
  // score 96. Each profile has a pet and a weapon but -1 for the magic book.
  static backend::BackendResult Answer(int count, int firstRank = 1) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      rows.push_back({{"rank", {{"N", std::to_string(firstRank + i)}}},
                      {"score", {{"N", std::to_string(100 - i)}}},
                      {"NickName", {{"S", Joined({"1", "2", "3", "-1", "500", "p" + std::to_string(i)})}}}});
    }
    return backend::BackendResult::FromResponse({200, nlohmann::json{{"rows", rows}}.dump(), {}});
  }
  // Counts the views' own active flags; hidden views stay in the container and add 0.
  int ActiveViews() const {
    int n = 0;
    for (UiRankView* v : board_->rankViewContainer) n += v->gameObject().activeSelf();
    return n;
  }
  // An unset reference counts as not shown.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

  // Plain pointers to what the scene and the UI hold; the fixture does not own them.
  RankManager* ranks_ = nullptr;
  UiRankBoard* board_ = nullptr;
};

TEST_F(RankingTest, ListReusesViewsAndHidesTheRest) {
  board_->WhenListLoaded(Answer(40));
  EXPECT_EQ(ActiveViews(), 40);
  board_->WhenListLoaded(Answer(37));
  // The shorter answer keeps all 40 views and hides the last three, so the container's size tells
  // nothing about how many rows are on show.
  EXPECT_EQ(board_->rankViewContainer.size(), 40u);
  EXPECT_EQ(ActiveViews(), 37);
  UiRankView& fifth = *board_->rankViewContainer[4];
  EXPECT_EQ(fifth.text1->text, "5");
  EXPECT_EQ(fifth.text2->text, "p4");
  EXPECT_EQ(fifth.text3->text, "Lv 96");

  board_->WhenListLoaded(Answer(0));
  EXPECT_TRUE(Shown(board_->noDataObject));
  // A failed request has its own notice, apart from the one for a successful answer without rows.
  board_->WhenListLoaded(backend::BackendResult::FromResponse({500, "{}", {}}));
  EXPECT_TRUE(Shown(board_->failObject));
}

TEST_F(RankingTest, MedalsShineAndLeaders) {
  board_->WhenListLoaded(Answer(12));
  struct Case {
    int index;
    bool number, shine;
    int medal;  // 0: none
  };
  // Index i holds rank i + 1. Ranks 1 and 3 show a medal in place of the number, rank 4 has its
  // number and still shines, and rank 11 has the number alone.
  for (const Case& c :
       {Case{0, false, true, 1}, Case{2, false, true, 3}, Case{3, true, true, 0}, Case{10, true, false, 0}}) {
    UiRankView& v = *board_->rankViewContainer[c.index];
    EXPECT_EQ(v.text1->gameObject().activeSelf(), c.number) << c.index;
    EXPECT_EQ(v.uiShiny->activeSelf(), c.shine) << c.index;
    // A shining row's card is drawn with its glow, as one picture.
    EXPECT_EQ(v.back->enabled(), !c.shine) << c.index;
    // All three medals are checked, so a leftover one from another rank would fail too.
    for (int m = 0; m < 3; ++m) EXPECT_EQ(v.rankList[m]->activeSelf(), c.medal == m + 1) << c.index;
  }
  auto& leaders = UiTopRankerView::Instance();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(leaders.rankerCellList[i]->gameObject().activeSelf());
    EXPECT_EQ(leaders.rankerCellList[i]->nickName->text, "p" + std::to_string(i));
  }
  // A pet and weapon are drawn, the empty magic-book slot is not.
  EXPECT_TRUE(leaders.rankerCellList[0]->petGraphic->gameObject().activeSelf());
  EXPECT_FALSE(leaders.rankerCellList[0]->magicBook->gameObject().activeSelf());

  // The player ranked second: medal 2, no number, the shine, and the second leader is them.
  RankInfo me;
  me.Rank = 2;
  me.Score = 77;
  // The pet is -1 here, while the row this entry replaces had pet 2, so the second leader's pet
  // must be switched off again.
  me.ParseProfile(Joined({"0", "-1", "1", "2", "10", "나야"}));
  // The own entry fills the own row and also overwrites the leader cell of its rank, which the
  // list had filled with "p1".
  board_->WhenMyRankLoaded(RankType::Level, me);
  UiRankView& mine = *board_->myRankView;
  EXPECT_FALSE(mine.text1->gameObject().activeSelf());
  EXPECT_TRUE(mine.rankList[1]->activeSelf());
  EXPECT_TRUE(mine.uiShiny->activeSelf());
  EXPECT_TRUE(mine.back->enabled()) << "the own row's framed card stays under its glow";
  EXPECT_EQ(leaders.rankerCellList[1]->nickName->text, "나야");
  EXPECT_FALSE(leaders.rankerCellList[1]->petGraphic->gameObject().activeSelf());
  // Another board's entry does not land on this one.
  board_->WhenMyRankLoaded(RankType::Boss, std::nullopt);
  EXPECT_EQ(mine.text2->text, "나야");
  // With no entry on the board being shown, the own row falls back to "미등록" as its name and "나"
  // where the number stands.
  board_->WhenMyRankLoaded(RankType::Level, std::nullopt);
  EXPECT_EQ(mine.text2->text, "미등록");
  EXPECT_EQ(mine.text1->text, "나");
}

TEST_F(RankingTest, OpeningAsksForTheTopAndTheOwnEntryBehindTheMask) {
  // Earlier requests may already be recorded, so the checks count from here.
  const std::size_t before = Sent("/v1/rankings/").size();
  board_->Show(RankType::Infinity);
  EXPECT_EQ(board_->title->text, "랭킹(지하던전)");
  EXPECT_TRUE(Shown(board_->loadingMask));
  const auto sent = Sent("/v1/rankings/");
  // Exactly two requests, the top list first and then the player's own entry.
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent[before].path, "/v1/rankings/Rank_Infinity");
  EXPECT_NE(sent[before].query.find("limit=100"), std::string::npos);
  EXPECT_EQ(sent[before + 1].path, "/v1/rankings/Rank_Infinity/mine");
  Step(3);
  // The recording service answers {}: no rows, and the mask is gone once both answered.
  EXPECT_FALSE(Shown(board_->loadingMask));
  EXPECT_TRUE(Shown(board_->noDataObject));
}

TEST_F(RankingTest, LevelChangesSubmitOnceEachWithTheProfile) {
  auto* level = db().statusTable.GetTableData(StatusTable::Level);
  // Set before subscribing, so this level must not be submitted.
  level->Set(9);
  ranks_->Subscribe();
  ranks_->Subscribe();  // a second call adds nothing
  level->Set(10);
  // Setting the same value again is no change. With the doubled Subscribe above, this is why
  // exactly one score request is expected.
  level->Set(10);
  // A level-up saves its level in the same frame; the server checks the score against it.
  db().SendTransaction({db().statusTable.Operation({StatusTable::Level})}, false, nullptr, nullptr);
  const auto all = Sent("/v1/");
  // Gives the position of the first request whose path contains the part, or -1 if there is none.
  auto at = [&](const std::string& part) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].path.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // Needed before the comparison: a missing save would give -1 and count as earlier than the
  // score.
  ASSERT_GE(at("/transactions"), 0);
  // The level is set before the save is sent, yet the score request has to come after it.
  EXPECT_LT(at("/transactions"), at("/score"));
  const auto sent = Sent("/score");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/v1/rankings/Rank_Level/score");
  const auto body = nlohmann::json::parse(sent[0].body);
  // The score request carries the new level together with the packed profile, which is unpacked
  // below with the same parser the board's rows use.
  EXPECT_EQ(body["columns"]["Level"], 10);
  RankInfo profile;
  profile.ParseProfile(body["columns"]["NickName"].get<std::string>());
  EXPECT_EQ(profile.costumeIdx, db().equipmentTable.Value(EquipmentTable::Costume));
  EXPECT_EQ(profile.magicbookIdx, -1);
}

}  // namespace
}  // namespace mageborn
