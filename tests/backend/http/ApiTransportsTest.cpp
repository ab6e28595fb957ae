/*
 * Runs each client scenario twice, once calling the service in process and once over loopback HTTP
 * and WebSocket, so a difference between the two shows up as one failing variant. Every test has
 * its own BackendFaces, and with it a fresh service and database. Player makes a signed-in client
 * with its queue running, and Admin sends a request through such a client under the admin token.
 * Queued, async and chat results are collected by polling, so a test fires its calls, runs
 * PollUntil and then looks at what the callbacks stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/backend/http/BackendFixture.h"

namespace mageborn::backend::test {
namespace {

// The order matters: the first-run test queues one load per name and expects the answers in this
// same sequence.
const std::vector<std::string> kTables = {"Status",       "Growth",     "Goods",         "Weapon",    "Skill",
                                          "DailyMission", "Collection", "Equipment",     "MagicBook", "Pet",
                                          "UserInfo",     "Rank_Level", "Rank_Boss_0",   "LevelPass", "Costume",
                                          "DailyPass",    "IAPHistory", "Rank_Infinity", "BossTable"};

class ApiOverEachTransport : public ::testing::TestWithParam<Face> {
 protected:
  ApiOverEachTransport() : faces(GetParam()) {}

  // The id doubles as the password, and must be new to this test's database or the sign-up would
  // not give 201. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value. Clients taken straight from NewClient have no started queue.
  std::unique_ptr<BackendClient> Player(const std::string& id) {
    auto c = faces.NewClient();
    EXPECT_EQ(c->SignUpCustom(id, id).GetStatusCode(), "201");
    EXPECT_TRUE(c->LoginCustom(id, id).IsSuccess());
    c->Queue().Start(false, {});
    return c;
  }
  // The token set here takes the place of the client's own session for this one request; the same
  // kind of call without it is answered 403 at the end of the rankings test.
  BackendResult Admin(BackendClient& c, ApiRequest r) {
    r.bearerToken = kAdminToken;
    return c.Call(std::move(r));
  }
  static ApiRequest Req(const char* method, std::string path, std::string body = {}) {
    return ApiRequest{method, std::move(path), {}, std::move(body), {}, {}};
  }

  // Clients reach into the service held here. Tests keep them as locals, which are destroyed
  // before the fixture, so they never outlive it.
  BackendFaces faces;
};

TEST_P(ApiOverEachTransport, SignInPathReadsTheStatusCodesTheGameBranchesOn) {
  auto c = faces.NewClient();
  EXPECT_EQ(c->LoginCustom("p@x", "p@x").GetStatusCode(), "401");
  EXPECT_EQ(c->SignUpCustom("p@x", "p@x").GetStatusCode(), "201");
  BackendResult again = c->SignUpCustom("p@x", "p@x");
  // A repeated sign-up answers 200 and still does not count as a success, so a caller has to tell
  // 201 from 200 instead of relying on a 2xx code.
  EXPECT_EQ(again.GetStatusCode(), "200");
  EXPECT_FALSE(again.IsSuccess());
  ASSERT_TRUE(c->LoginCustom("p@x", "p@x").IsSuccess());
  EXPECT_TRUE(c->GetLatestVersion().GetJson().Has("version"));

  std::vector<BackendResult> got;
  c->GetUserInfoAsync([&](const BackendResult& r) { got.push_back(r); });
  ASSERT_TRUE(PollUntil(*c, [&] { return got.size() == 1; }));
  // A player without a nickname still has the key, holding null, so reading code must test for
  // null and not for a missing key.
  EXPECT_TRUE(got[0].GetJson()["row"].Has("nickname"));
  EXPECT_TRUE(got[0].GetJson()["row"]["nickname"].IsNull());

  EXPECT_TRUE(c->UpdateNickname("마법사1").IsSuccess());
  auto other = Player("q@x");
  // A nickname belongs to one player at a time: taken gives 409, empty gives 400.
  EXPECT_EQ(other->UpdateNickname("마법사1").GetStatusCode(), "409");
  EXPECT_EQ(other->UpdateNickname("").GetStatusCode(), "400");

  ASSERT_TRUE(c->RenewToken().IsSuccess());
  // Asking for the user info again after RenewToken shows that the client goes on with a working
  // session.
  c->GetUserInfoAsync([&](const BackendResult& r) { got.push_back(r); });
  ASSERT_TRUE(PollUntil(*c, [&] { return got.size() == 2; }));
  EXPECT_EQ(got[1].GetJson()["row"]["nickname"].AsString(), "마법사1");
}

// A path is decoded once, on the wire: an id holding '%' or '+' names the same thing over
// HTTP as in process (it used to be decoded a second time, "%2541" becoming "A").
TEST_P(ApiOverEachTransport, IdsWithPercentAndPlusArriveAsTheyAre) {
  // Decoding "50%41+off" once too often would turn it into "50A off". That account exists too, so
  // such a mistake would find the wrong player and fail on customId below.
  auto c = Player("50%41+off");
  Player("50%41");
  Player("50A off");
  BackendResult r = Admin(*c, Req("GET", "/v1/admin/players/id:50%41+off/rows"));
  ASSERT_TRUE(r.IsSuccess()) << r.GetReturnValue();
  EXPECT_EQ(r.GetJson()["account"]["customId"].AsString(), "50%41+off");
  // A literal id nobody holds, not another spelling of "50%41".
  EXPECT_EQ(Admin(*c, Req("GET", "/v1/admin/players/id:50%2541/rows")).GetStatusCode(), "404");
}

TEST_P(ApiOverEachTransport, FirstRunLoadsInsertsAndSavesAllTablesThroughTheQueue) {
  auto c = Player("new@x");
  std::vector<std::string> order;
  for (const auto& t : kTables) {
    // The table name is captured by value because the callback runs during polling, after the loop
    // variable is gone.
    c->QueueGetMyRows(t, [&, t](const BackendResult& r) {
      EXPECT_TRUE(r.IsSuccess()) << t << " " << r.GetReturnValue();
      EXPECT_EQ(r.GetJson()["rows"].Size(), 0u);
      order.push_back(t);
    });
  }
  // Nothing has been polled yet, so all the loads still count, even those the worker may have
  // finished.
  EXPECT_EQ(c->Queue().UnprocessedCount(), kTables.size());
  ASSERT_TRUE(PollUntil(*c, [&] { return c->Queue().UnprocessedCount() == 0; }));
  EXPECT_EQ(order, kTables);

  // New player: each table inserted synchronously with its defaults.
  std::map<std::string, std::string> rowIds;
  for (const auto& t : kTables) {
    BackendResult r = c->Insert(t, R"({"Gold":0,"Level":1})");
    ASSERT_TRUE(r.IsSuccess()) << r.GetReturnValue();
    // Takes the value under the first key of the answer as the row id. The check on inDate further
    // down confirms that this is the id the row carries.
    rowIds[t] = r.GetJson()[r.GetJson().Keys()[0]].AsString();
  }
  // Each of the two successful writes adds 1 and the refused transaction adds 10, so 12 means that
  // all three callbacks ran with the expected outcome; a failed first update would give 11.
  int acked = 0;
  c->QueueUpdate("Goods", rowIds["Goods"], R"({"Gold":1500})", [&](const BackendResult& r) { acked += r.IsSuccess(); });
  c->QueueTransaction(
      {{"Goods", rowIds["Goods"], R"({"Gold":1700,"BlueStone":3})"}, {"Status", rowIds["Status"], R"({"memory":12})"}},
      [&](const BackendResult& r) { acked += r.IsSuccess(); });
  // A failing operation leaves the whole transaction unapplied.
  c->QueueTransaction({{"Goods", rowIds["Goods"], R"({"Gold":999999})"}, {"Goods", "no-such-row", R"({"Gold":1})"}},
                      [&](const BackendResult& r) {
                        EXPECT_EQ(r.GetStatusCode(), "404");
                        acked += 10;
                      });
  BackendResult goods;
  // Queued after the three writes, so it reads what they left: 1500, then 1700 from the
  // transaction, with 999999 discarded.
  c->QueueGetMyRows("Goods", [&](const BackendResult& r) { goods = r; });
  ASSERT_TRUE(PollUntil(*c, [&] { return c->Queue().UnprocessedCount() == 0; }));
  EXPECT_EQ(acked, 12);
  JsonValue row = goods.GetJson()["rows"][0];
  EXPECT_EQ(row["inDate"]["S"].AsString(), rowIds["Goods"]);
  // Row values come wrapped by type, and numbers under "N" are text, hence the comparison with
  // "1700" as a string.
  EXPECT_EQ(row["Gold"]["N"].AsString(), "1700");
  EXPECT_EQ(row["BlueStone"]["N"].AsString(), "3");
}

TEST_P(ApiOverEachTransport, AnotherPlayersRowIsRefusedAndUnchanged) {
  auto a = Player("a@x");
  auto b = Player("b@x");
  std::string aRow = a->Insert("Goods", R"({"Gold":5})").GetJson()["inDate"].AsString();
  // Another player's row gets the same 404 as a row id that does not exist.
  EXPECT_EQ(b->Update("Goods", aRow, R"({"Gold":0})").GetStatusCode(), "404");
  BackendResult seen;
  a->QueueGetMyRows("Goods", [&](const BackendResult& r) { seen = r; });
  ASSERT_TRUE(PollUntil(*a, [&] { return a->Queue().UnprocessedCount() == 0; }));
  EXPECT_EQ(seen.GetJson()["rows"][0]["Gold"]["N"].AsString(), "5");
  // No session at all: refused before anything is looked at.
  auto anonymous = faces.NewClient();
  EXPECT_EQ(anonymous->Update("Goods", aRow, R"({"Gold":0})").GetStatusCode(), "401");
}

TEST_P(ApiOverEachTransport, RankingsMailAndCouponsAsyncOutsideTheQueue) {
  auto a = Player("r1@x");
  auto b = Player("r2@x");
  std::string aRank = a->Insert("Rank_Level", "{}").GetJson()["inDate"].AsString();
  std::string bRank = b->Insert("Rank_Level", "{}").GetJson()["inDate"].AsString();
  int done = 0;
  // Both clients share this callback. It runs while they are being polled on the test thread, so a
  // plain int is enough.
  auto count = [&](const BackendResult& r) {
    EXPECT_TRUE(r.IsSuccess()) << r.GetReturnValue();
    ++done;
  };
  a->UpdateRankingScoreAsync("Rank_Level", aRank, R"({"Level":30,"NickName":"a"})", count);
  b->UpdateRankingScoreAsync("Rank_Level", bRank, R"({"Level":45,"NickName":"b"})", count);
  // PollUntil polls only the client it is given, so b has to be polled inside the condition or its
  // answer would never be counted.
  ASSERT_TRUE(PollUntil(*a, [&] {
    a->PollAsync();
    b->PollAsync();
    return done == 2;
  }));
  // The wait below relies on an untouched BackendResult not counting as a success; otherwise it
  // would end before the answers arrived.
  BackendResult top, mine;
  a->GetRankingAsync("Rank_Level", 100, [&](const BackendResult& r) { top = r; });
  a->GetMyRankingAsync("Rank_Level", [&](const BackendResult& r) { mine = r; });
  ASSERT_TRUE(PollUntil(*a, [&] { return top.IsSuccess() && mine.IsSuccess(); }));
  // Level 45 beats 30, so b is in the first row and a has rank 2 in both the full list and its own
  // entry.
  EXPECT_EQ(top.GetJson()["rows"][0]["NickName"]["S"].AsString(), "b");
  EXPECT_EQ(top.GetJson()["rows"][1]["rank"]["N"].AsInt(), 2);
  EXPECT_EQ(mine.GetJson()["rows"][0]["rank"]["N"].AsInt(), 2);

  // The recipient is written as "id:" plus the custom id, the same form the admin player routes
  // take.
  ASSERT_EQ(Admin(*a, Req("POST", "/v1/admin/mail",
                          R"({"to":"id:r1@x","itemType":1,"itemCount":50,"title":"t","content":"c"})"))
                .GetStatusCode(),
            "201");
  BackendResult mail;
  a->GetMailAsync([&](const BackendResult& r) { mail = r; });
  ASSERT_TRUE(PollUntil(*a, [&] { return mail.IsSuccess(); }));
  ASSERT_EQ(mail.GetJson()["fromAdmin"].Size(), 1u);
  std::string mailId = mail.GetJson()["fromAdmin"][0]["inDate"]["S"].AsString();
  std::vector<std::string> receipts;
  for (int i = 0; i < 2; ++i)
    a->ReceiveMailAsync(mailId, [&](const BackendResult& r) { receipts.push_back(r.GetStatusCode()); });
  ASSERT_TRUE(PollUntil(*a, [&] { return receipts.size() == 2; }));
  // The two receipts run outside the queue and may finish in either order, so they are sorted
  // before comparing; exactly one may succeed.
  std::sort(receipts.begin(), receipts.end());
  EXPECT_EQ(receipts, (std::vector<std::string>{"200", "409"}));

  ASSERT_TRUE(
      Admin(*a, Req("POST", "/v1/admin/coupons", R"({"code":"HELLO","itemType":0,"itemCount":100})")).IsSuccess());
  std::vector<BackendResult> redeemed;
  for (int i = 0; i < 2; ++i) a->RedeemCouponAsync("HELLO", [&](const BackendResult& r) { redeemed.push_back(r); });
  ASSERT_TRUE(PollUntil(*a, [&] { return redeemed.size() == 2; }));
  // Picks the winner by outcome, since either request may be answered first. If both had
  // succeeded, the second would land in used and fail the 404 check.
  const BackendResult& ok = redeemed[0].IsSuccess() ? redeemed[0] : redeemed[1];
  const BackendResult& used = redeemed[0].IsSuccess() ? redeemed[1] : redeemed[0];
  EXPECT_EQ(ok.GetJson()["itemsCount"].AsInt(), 100);
  EXPECT_EQ(used.GetStatusCode(), "404");
  // The admin routes refuse a player's own token.
  EXPECT_EQ(a->Call(Req("PUT", "/v1/admin/version", R"({"version":"9"})")).GetStatusCode(), "403");
}

TEST_P(ApiOverEachTransport, ChatLinesReachTheOtherPlayerAndSpamIsRefusedWithCode12) {
  auto a = Player("c1@x");
  auto b = Player("c2@x");
  ASSERT_TRUE(a->UpdateNickname("alpha").IsSuccess());
  ASSERT_TRUE(b->UpdateNickname("beta").IsSuccess());
  std::vector<ChatLine> bLines;
  std::vector<std::string> aErrors;
  int joined = 0;
  // The handlers are set before JoinChat so that the answer to the join cannot be missed.
  for (BackendClient* c : {a.get(), b.get()}) {
    c->Chat().onJoin = [&](const BackendResult& r) {
      EXPECT_TRUE(r.IsSuccess()) << r.GetReturnValue();
      joined += r.IsSuccess();
    };
  }
  b->Chat().onMessage = [&](const ChatLine& m) { bLines.push_back(m); };
  a->Chat().onSendFailed = [&](const BackendResult& r) { aErrors.push_back(r.GetErrorCode()); };
  a->JoinChat();
  b->JoinChat();
  ASSERT_TRUE(PollUntil(*a, [&] {
    b->Chat().Poll();
    return joined == 2;
  }));
  EXPECT_TRUE(a->Chat().IsConnected());

  a->Chat().Send("hello badword");
  ASSERT_TRUE(PollUntil(*b, [&] { return !bLines.empty(); }));
  EXPECT_EQ(bLines[0].nickname, "alpha");
  EXPECT_EQ(bLines[0].text, "hello badword");
  // The line carries the sender's account inDate as well as the nickname, so a reader can match it
  // to an account.
  EXPECT_EQ(bLines[0].senderInDate, a->AccountInDate());

  b->Chat().SetFilter(true);
  // Over WebSocket the filter frame is answered asynchronously; give it time to land.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  a->Chat().Send("again badword");
  ASSERT_TRUE(PollUntil(*b, [&] { return bLines.size() == 2; }));
  // Checks only that the word is gone, not what replaces it.
  EXPECT_EQ(bLines[1].text.find("badword"), std::string::npos) << bLines[1].text;

  // Eight lines in a row are meant to go over the chat's limit. How many get through first is not
  // fixed here, only that the first refusal carries code 12.
  for (int i = 0; i < 8; ++i) a->Chat().Send("line " + std::to_string(i));
  ASSERT_TRUE(PollUntil(*a, [&] { return !aErrors.empty(); }));
  EXPECT_EQ(aErrors[0], "12");
}

// Every reader gets every line once, in order, masked or not by its own filter, whichever
// network thread its socket landed on; a reader gone before the line is skipped.
TEST_P(ApiOverEachTransport, EachLineReachesEveryReaderOnceInOrderWithItsOwnFilter) {
  auto sender = Player("fan@x");
  ASSERT_TRUE(sender->UpdateNickname("fan").IsSuccess());
  constexpr int kReaders = 8;
  std::vector<std::unique_ptr<BackendClient>> readers;
  // Sized up front so each callback writes into its own slot; i is captured by value because the
  // loop variable is gone when lines arrive.
  std::vector<std::vector<std::string>> got(kReaders);
  int joined = 0;
  for (int i = 0; i < kReaders; ++i) {
    readers.push_back(Player("r" + std::to_string(i) + "@x"));
    readers.back()->Chat().onJoin = [&](const BackendResult& r) { joined += r.IsSuccess(); };
    readers.back()->Chat().onMessage = [&, i](const ChatLine& m) { got[i].push_back(m.text); };
    readers.back()->JoinChat();
  }
  sender->JoinChat();
  auto pollAll = [&] {
    for (auto& r : readers) {
      if (r) r->Chat().Poll();
    }
  };
  ASSERT_TRUE(PollUntil(*sender, [&] {
    pollAll();
    return joined == kReaders;
  }));
  // Readers 1, 3, 5 and 7 filter. Reader 6 is then destroyed, which leaves 0, 2 and 4 to receive
  // the lines unmasked.
  for (int i = 1; i < kReaders; i += 2) readers[i]->Chat().SetFilter(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the filter frames land
  readers[kReaders - 2].reset();

  const std::vector<std::string> lines = {"one badword", "two", "three badword"};
  for (const auto& line : lines) sender->Chat().Send(line);
  ASSERT_TRUE(PollUntil(*sender, [&] {
    pollAll();
    for (int i = 0; i < kReaders; ++i) {
      if (readers[i] && got[i].size() < lines.size()) return false;
    }
    return true;
  }));
  // The wait above ends as soon as everyone has three lines. This extra pause and poll let a
  // duplicate turn up, which the exact size check below would catch.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pollAll();
  for (int i = 0; i < kReaders; ++i) {
    if (!readers[i]) continue;
    const bool filtered = i % 2 == 1;
    ASSERT_EQ(got[i].size(), lines.size()) << "reader " << i;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The word must be absent exactly when the reader filters or the line never held it. For
      // "one badword", reader 1 must not find it and reader 0 must; "two" is free of it for both.
      EXPECT_EQ(got[i][k].find("badword") == std::string::npos, filtered || lines[k] == "two")
          << "reader " << i << " line " << k << ": " << got[i][k];
      // The first three letters, "one", "two" or "thr", come before the masked word, so they
      // identify the line and its position with or without the filter.
      EXPECT_EQ(got[i][k].substr(0, 3), lines[k].substr(0, 3)) << "reader " << i;
    }
  }
}

TEST_P(ApiOverEachTransport, AChatConnectionClosesWithAReasonWhenItsSessionEnds) {
  auto talker = Player("t@x");
  ASSERT_TRUE(talker->UpdateNickname("talker").IsSuccess());
  auto leaver = Player("l@x");
  auto banned = Player("b@x");
  std::map<BackendClient*, std::string> closed;
  int joined = 0;
  for (BackendClient* c : {talker.get(), leaver.get(), banned.get()}) {
    c->Chat().onJoin = [&](const BackendResult& r) { joined += r.IsSuccess(); };
    // Stores the reason per client, so the size of the map is the number of clients that were
    // closed.
    c->Chat().onDisconnected = [&, c](const std::string& why) { closed[c] = why; };
    c->JoinChat();
  }
  auto pollAll = [&] {
    for (BackendClient* c : {talker.get(), leaver.get(), banned.get()}) c->Chat().Poll();
  };
  ASSERT_TRUE(PollUntil(*talker, [&] {
    pollAll();
    return joined == 3;
  }));

  // Covers two ways a session ends: the player's own logout and an admin ban. The ban goes out
  // through talker, whose connection has to stay open.
  ASSERT_TRUE(leaver->Logout().IsSuccess());
  ASSERT_TRUE(Admin(*talker, Req("POST", "/v1/admin/players/id:b@x/ban", R"({"reason":"spam"})")).IsSuccess());
  ASSERT_TRUE(PollUntil(*talker, [&] {
    pollAll();
    return closed.size() == 2;
  }));
  for (BackendClient* c : {leaver.get(), banned.get()}) {
    // If the wrong client had been closed, looking up the missing one would give an empty reason
    // and fail here.
    EXPECT_NE(closed[c].find("session ended"), std::string::npos) << closed[c];
    EXPECT_FALSE(c->Chat().IsConnected());
  }
  EXPECT_TRUE(talker->Chat().IsConnected());
}

// FaceName supplies the suffix, so a failing run names the face it used.
INSTANTIATE_TEST_SUITE_P(Faces, ApiOverEachTransport, ::testing::Values(Face::InProcess, Face::Http), FaceName);

}  // namespace
}  // namespace mageborn::backend::test
