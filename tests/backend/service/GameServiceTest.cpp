/*
 * Calls GameService directly, without a network, and checks the statuses, bodies and stored rows
 * of its routes. Call builds a request, Raw hands it to Handle and parses the answer, and the
 * smaller helpers sign players up, insert rows and use the admin routes. Requests carry the token
 * and the remote address as plain fields, so a test can pose as another player or address. Time
 * comes from now_, which tests move forward to expire tokens, limits and coupons. Derived fixtures
 * change the configuration through Adjust before the service is created, and AllAtOnce releases
 * threads together to provoke races.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend/service/GameService.h"
#include "tests/backend/store/TestDatabases.h"

namespace mageborn::backend {
namespace {

using nlohmann::json;

// One response, ready to compare. An empty body becomes a JSON null, and retryAfter stays empty
// when the header was not sent.
struct Answer {
  int status;
  json body;
  std::string retryAfter;
};

class GameServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!testing::Available(GetParam())) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
    config_.databaseUrl = testing::FreshDatabaseUrl(GetParam());
    // Sign-ups and logins hash a password each time; the lowest strength keeps the many players of
    // these tests cheap.
    config_.passwordHashStrength = PasswordHashStrength::Minimum;
    config_.adminToken = "admin-secret";
    // High enough that tests about other things do not run into the request rates; the derived
    // fixtures set their own.
    config_.accountRate = 100000;
    config_.addressRate = 100000;
    config_.badWords = {"badword"};
    // Names a ranking by its id, the table its rows live in and the column that holds the score.
    // The ranking tests insert into Rank_Level and submit to lv-uuid.
    config_.rankings = {{"lv-uuid", "Rank_Level", "Level"}};
    config_.clock = [this] { return now_.load(); };
    // Called after the defaults are set and before the service takes the configuration, so an
    // override has the last word. The call is made in SetUp and not in a constructor, where it
    // would not reach the derived class.
    Adjust(config_);
    service_ = GameService::Create(config_);
  }
  virtual void Adjust(ServiceConfig&) {}

  // Splits the path at the first '?', since the service takes the query separately:
  // "/v1/rankings/lv-uuid?limit=100" gives the path up to lv-uuid and the query limit=100. A null
  // body is sent as no body at all, which differs from sending {}.
  Answer Call(const std::string& method, const std::string& path, const json& body = nullptr,
              const std::string& token = "", const std::string& address = "10.0.0.1") {
    ApiRequest r;
    r.method = method;
    auto q = path.find('?');
    r.path = path.substr(0, q);
    if (q != std::string::npos) r.query = path.substr(q + 1);
    if (!body.is_null()) r.body = body.dump();
    r.bearerToken = token;
    r.remoteAddress = address;
    return Raw(r);
  }

  // Takes a finished request, for tests that need body text no JSON library would write. Parsing
  // throws on a non-empty body that is not JSON, so each answer is checked for that as well.
  Answer Raw(const ApiRequest& r) {
    ApiResponse res = service_->Handle(r);
    Answer a{res.status, res.body.empty() ? json() : json::parse(res.body), ""};
    for (auto& [k, v] : res.headers) {
      if (k == "Retry-After") a.retryAfter = v;
    }
    return a;
  }

  // Signs up, logs in and names a player; returns the access token.
  std::string Player(const std::string& id) {
    // For the id "a" the password is "pw-a" and the nickname "na". Tests rely on both, for
    // instance when they log in again or address nick:na.
    EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", id}, {"password", "pw-" + id}}).status, 201);
    auto login = Call("POST", "/v1/accounts/login", {{"customId", id}, {"password", "pw-" + id}});
    EXPECT_EQ(login.status, 200);
    std::string token = login.body["accessToken"];
    EXPECT_EQ(Call("PUT", "/v1/account/nickname", {{"nickname", "n" + id}}, token).status, 200);
    return token;
  }

  // Returns the new row's inDate, which is the key that updates, transactions and score
  // submissions name the row by.
  std::string Insert(const std::string& token, const std::string& table, const json& columns) {
    auto a = Call("POST", "/v1/tables/" + table, {{"columns", columns}}, token);
    EXPECT_EQ(a.status, 201) << a.body.dump();
    return a.body["inDate"];
  }

  // Rows come back with type tags, as in {"Gold":{"N":"1"}}, although they are written as plain
  // values.
  json Mine(const std::string& token, const std::string& table) {
    return Call("GET", "/v1/tables/" + table + "/mine", nullptr, token).body["rows"];
  }

  Answer Admin(const std::string& method, const std::string& path, const json& body = nullptr) {
    return Call(method, "/v1/admin/" + path, body, "admin-secret");
  }

  // The configuration stays available after SetUp, so tests take limits and lifetimes from it and
  // a second service can be made from it.
  ServiceConfig config_;
  // Milliseconds since 1970. Atomic because requests on other threads read the clock while the
  // test may move it.
  std::atomic<std::int64_t> now_{1'700'000'000'000};
  std::unique_ptr<GameService> service_;
};

// Runs `request` from many threads at once and returns the statuses.
template <typename Fn>
std::vector<int> AllAtOnce(int threads, Fn request) {
  std::vector<int> statuses(static_cast<size_t>(threads));
  std::atomic<int> ready{0};
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) {
    pool.emplace_back([&, i] {
      // Each thread reports in and then spins until all have done so, which makes the requests
      // start as close together as possible. Threads started one by one might otherwise finish
      // before the next began.
      ready.fetch_add(1);
      while (ready.load() < threads) std::this_thread::yield();
      // Each thread writes its own element, so no lock is needed; the joins make the values
      // visible to the caller.
      statuses[static_cast<size_t>(i)] = request(i);
    });
  }
  for (auto& t : pool) t.join();
  return statuses;
}

TEST_P(GameServiceTest, SignUpLoginAndTheStatusCodesTheGameReads) {
  auto login = [&](const std::string& id, const std::string& pw) {
    return Call("POST", "/v1/accounts/login", {{"customId", id}, {"password", pw}});
  };
  // An account that does not exist gets the same 401 as a wrong password.
  EXPECT_EQ(login("a@x", "a@x").status, 401);
  EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", "a@x"}, {"password", "a@x"}}).status, 201);
  // Signing up again with the right password is answered with 200, so a caller can tell an
  // existing account from a new one, which gets 201.
  EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", "a@x"}, {"password", "a@x"}}).status, 200);
  EXPECT_EQ(login("a@x", "wrong").status, 401);
  auto ok = login("a@x", "a@x");
  ASSERT_EQ(ok.status, 200);
  std::string token = ok.body["accessToken"];
  EXPECT_EQ(token.size(), 64u);

  auto me = Call("GET", "/v1/account", nullptr, token);
  ASSERT_EQ(me.status, 200);
  EXPECT_TRUE(me.body["row"]["nickname"].is_null());
  EXPECT_EQ(me.body["row"]["inDate"], ok.body["inDate"]);

  // Renewal hands out a new pair; the old refresh token is spent.
  std::string refresh = ok.body["refreshToken"];
  auto renewed = Call("POST", "/v1/accounts/refresh", {{"refreshToken", refresh}});
  ASSERT_EQ(renewed.status, 200);
  EXPECT_EQ(Call("POST", "/v1/accounts/refresh", {{"refreshToken", refresh}}).status, 401);
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, token).status, 401);  // and so is the old access token
  std::string fresh = renewed.body["accessToken"];
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, fresh).status, 200);

  // Seconds times 1000, as the clock counts milliseconds; one second more puts it past the end of
  // the token's life.
  now_ += (config_.accessTokenSeconds + 1) * 1000;
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, fresh).status, 401);

  // A blocked account: 403 with the reason as error code, at login and sign-up; tokens die.
  std::string again = login("a@x", "a@x").body["accessToken"];
  // The prefix id: selects the player by custom id; nick: does so by nickname.
  ASSERT_EQ(Admin("POST", "players/id:a@x/ban", {{"reason", "cheating"}}).status, 200);
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, again).status, 401);
  auto blocked = login("a@x", "a@x");
  EXPECT_EQ(blocked.status, 403);
  EXPECT_EQ(blocked.body["errorCode"], "cheating");
  // The same sign-up was answered with 200 before the ban, so the ban is looked at before that
  // shortcut.
  EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", "a@x"}, {"password", "a@x"}}).status, 403);
  ASSERT_EQ(Admin("DELETE", "players/id:a@x/ban").status, 200);
  EXPECT_EQ(login("a@x", "a@x").status, 200);
}

TEST_P(GameServiceTest, NicknamesAreUniqueAndChecked) {
  std::string a = Player("a"), b = Player("b");
  // "na" is the nickname Player gave to the first account.
  EXPECT_EQ(Call("PUT", "/v1/account/nickname", {{"nickname", "na"}}, b).status, 409);
  // Among these, abcdefghijklm is too long with 13 letters, xBADWORDx holds the configured bad
  // word in another case, and the last is made of single Korean letters; the full syllables in the
  // name accepted below are fine.
  for (std::string bad : {"", "has space", "under_score", "emoji😀", "abcdefghijklm", "xBADWORDx", "ㄱㄴ"}) {
    EXPECT_EQ(Call("PUT", "/v1/account/nickname", {{"nickname", bad}}, b).status, 400) << bad;
  }
  EXPECT_EQ(Call("PUT", "/v1/account/nickname", {{"nickname", "마법사12ab"}}, b).status, 200);
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, b).body["row"]["nickname"], "마법사12ab");
}

TEST_P(GameServiceTest, TwoPlayersClaimingOneNicknameAtOnceGet200And409) {
  std::vector<std::string> tokens{Player("a"), Player("b")};
  // Repeated with a new name each time, as one round might happen to run the two requests one
  // after the other.
  for (int round = 0; round < 8; ++round) {
    std::string name = "race" + std::to_string(round);
    auto statuses = AllAtOnce(2, [&](int i) {
      return Call("PUT", "/v1/account/nickname", {{"nickname", name}}, tokens[static_cast<size_t>(i)]).status;
    });
    // Either player may win, so the statuses are sorted before comparing; what counts is one of
    // each.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{200, 409})) << name;
  }
}

TEST_P(GameServiceTest, RowsCarryTypedColumnsAndMerge) {
  std::string a = Player("a");
  // A table the player has never written to reads as an empty list and not as an error.
  EXPECT_EQ(Mine(a, "Goods"), json::array());
  std::string row =
      Insert(a, "Goods",
             {{"Gold", 1000}, {"Rate", 0.5}, {"Name", "x"}, {"On", true}, {"Map", {{"k", 1}}}, {"List", {1, "b"}}});
  // Sends Gold alone. The other five columns are expected unchanged below, so an update merges
  // into the row instead of replacing it.
  ASSERT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", {{"Gold", 1500}}}}, a).status, 200);
  json got = Mine(a, "Goods").at(0);
  EXPECT_EQ(got["inDate"], json({{"S", row}}));
  EXPECT_EQ(got["Gold"], json({{"N", "1500"}}));
  EXPECT_EQ(got["Rate"], json({{"N", "0.5"}}));
  EXPECT_EQ(got["Name"], json({{"S", "x"}}));
  EXPECT_EQ(got["On"], json({{"BOOL", true}}));
  // Values inside maps and lists carry type tags of their own, down to each element.
  EXPECT_EQ(got["Map"], json({{"M", {{"k", {{"N", "1"}}}}}}));
  EXPECT_EQ(got["List"], json({{"L", {{{"N", "1"}}, {{"S", "b"}}}}}));
}

// Numbers are kept as exactly as the row format can, or refused; never quietly rounded.
TEST_P(GameServiceTest, NumbersAreKeptExactlyOrRefused) {
  std::string a = Player("a");
  std::string row = Insert(a, "Goods", {{"Gold", 1}});
  // The number is kept as text and pasted into the request, because building it as a JSON value
  // here would round it before the service saw it. `kept` is null where the number must be
  // refused.
  struct Case {
    const char* literal;
    int status;
    const char* kept;
  };
  // Refused are an integer beyond 64 bits, values too large for a double and 1e-400, which would
  // turn into zero. Kept are the largest unsigned and the smallest signed 64-bit integers, digit
  // for digit. Zero is stored as "0" however it was written.
  std::vector<Case> cases{
      {"1000000000000000000000000000000", 400, nullptr},
      {"1e400", 400, nullptr},
      {"-1e400", 400, nullptr},
      {"1e-400", 400, nullptr},
      {"18446744073709551615", 200, "18446744073709551615"},
      {"-9223372036854775808", 200, "-9223372036854775808"},
      {"0.0", 200, "0"},
      {"0e5", 200, "0"},
      {"2.5e-300", 200, "2.5e-300"},
  };
  for (auto& c : cases) {
    ApiRequest r{"PUT", "/v1/tables/Goods/rows/" + row,
                 "",    std::string(R"({"columns":{"Gold":)") + c.literal + "}}",
                 a,     "10.0.0.1"};
    EXPECT_EQ(Raw(r).status, c.status) << c.literal;
    if (c.kept) {
      // Reads the number back as text, so a change in the last digit cannot hide in a
      // floating-point comparison.
      EXPECT_EQ(Mine(a, "Goods")[0]["Gold"]["N"], c.kept) << c.literal;
    }
  }

  // A ranking score agrees with its row above 2^53, or is refused when a double cannot hold it.
  std::string rank = Insert(a, "Rank_Level", json::object());
  auto submit = [&](const std::string& literal) {
    ApiRequest r{"PUT", "/v1/rankings/lv-uuid/score",
                 "",    R"({"inDate":")" + rank + R"(","columns":{"Level":)" + literal + "}}",
                 a,     "10.0.0.1"};
    return Raw(r).status;
  };
  // 9007199254740993 is 2^53 + 1, which lies between two doubles. 1152921504606846976 is 2^60,
  // which a double holds exactly although it is larger.
  EXPECT_EQ(submit("9007199254740993"), 400);
  ASSERT_EQ(submit("1152921504606846976"), 200);
  auto top = Call("GET", "/v1/rankings/lv-uuid", nullptr, a).body["rows"][0];
  // The ranking and the player's row must print the same digits; a score passed through a shorter
  // format would differ here.
  EXPECT_EQ(top["score"]["N"], "1152921504606846976");
  EXPECT_EQ(Mine(a, "Rank_Level")[0]["Level"]["N"], "1152921504606846976");
}

TEST_P(GameServiceTest, AnUpdateWithoutColumnsIsRefused) {
  std::string a = Player("a");
  std::string row = Insert(a, "Goods", {{"Gold", 1}});
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, json::object(), a).status, 400);
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", json::object()}}, a).status, 400);
  // The first operation is complete and the second has no columns. opIndex counts from zero, so 1
  // points at the second, and Gold must not show the 2 of the first.
  json ops{{{"table", "Goods"}, {"inDate", row}, {"columns", {{"Gold", 2}}}}, {{"table", "Goods"}, {"inDate", row}}};
  auto r = Call("POST", "/v1/transactions", {{"ops", ops}}, a);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.body["opIndex"], 1);
  EXPECT_EQ(Mine(a, "Goods")[0]["Gold"]["N"], "1");
}

TEST_P(GameServiceTest, ATransactionAppliesAllOrNothingAndOnlyOnOwnRows) {
  std::string a = Player("a"), b = Player("b");
  std::string goods = Insert(a, "Goods", {{"Gold", 1}}), status = Insert(a, "Status", {{"memory", 1}});
  std::string other = Insert(b, "Goods", {{"Gold", 7}});
  auto op = [](const std::string& table, const std::string& row, const json& cols) {
    return json{{"table", table}, {"inDate", row}, {"columns", cols}};
  };
  // lastOp goes third, behind two valid operations, so a failure there has something to undo.
  struct Case {
    const char* what;
    json lastOp;
    int status;
  };
  std::vector<Case> cases{
      {"another player's row", op("Goods", other, {{"Gold", 0}}), 404},
      {"row of another table", op("Status", goods, {{"Gold", 0}}), 404},
      {"unknown row", op("Goods", "nope", {{"Gold", 0}}), 404},
      {"bad column name", op("Goods", goods, {{"Gold; DROP", 0}}), 400},
      {"null value", op("Goods", goods, {{"Gold", nullptr}}), 400},
      {"inDate is not writable", op("Goods", goods, {{"inDate", "x"}}), 400},
      {"bad table name", op("Goods'--", goods, {{"Gold", 0}}), 400},
  };
  for (auto& c : cases) {
    json ops{op("Goods", goods, {{"Gold", 500}}), op("Status", status, {{"memory", 9}}), c.lastOp};
    auto r = Call("POST", "/v1/transactions", {{"ops", ops}}, a);
    EXPECT_EQ(r.status, c.status) << c.what;
    // Names the operation at fault, counted from zero, so the third one is 2.
    EXPECT_EQ(r.body["opIndex"], 2) << c.what;
  }
  // After seven refused transactions neither the 500 nor the 9 of the valid operations is stored,
  // and the other player's row is untouched.
  EXPECT_EQ(Mine(a, "Goods")[0]["Gold"]["N"], "1");
  EXPECT_EQ(Mine(a, "Status")[0]["memory"]["N"], "1");
  EXPECT_EQ(Mine(b, "Goods")[0]["Gold"]["N"], "7");
  // A single update of another player's row gets the same 404 as a row that does not exist.
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + other, {{"columns", {{"Gold", 0}}}}, a).status, 404);
  EXPECT_EQ(Mine(a, "Goods").size(), 1u);  // b's row is not listed as a's

  json many = json::array();
  // Each operation writes its own index to the same column, which makes the order visible. All 26
  // together are too many.
  for (int i = 0; i < 26; ++i) many.push_back(op("Goods", goods, {{"Gold", i}}));
  EXPECT_EQ(Call("POST", "/v1/transactions", {{"ops", many}}, a).body["errorCode"], "TooManyOperations");
  many.erase(many.begin() + 20, many.end());
  ASSERT_EQ(Call("POST", "/v1/transactions", {{"ops", many}}, a).status, 200);
  // The 20 operations left carry 0 to 19 and run in order, so the last one decides.
  EXPECT_EQ(Mine(a, "Goods")[0]["Gold"]["N"], "19");
}

TEST_P(GameServiceTest, HostileRequestsGetA4xxAndChangeNothing) {
  std::string a = Player("a");
  std::string row = Insert(a, "Goods", {{"Gold", 1}});
  // Sends the body as it stands, which Call cannot do because it writes valid JSON only.
  auto raw = [&](const std::string& method, const std::string& path, const std::string& body) {
    ApiRequest r{method, path, "", body, a, "10.0.0.1"};
    return Raw(r).status;
  };
  EXPECT_EQ(raw("PUT", "/v1/tables/Goods/rows/" + row, "{not json"), 400);
  EXPECT_EQ(raw("PUT", "/v1/tables/Goods/rows/" + row, "[1,2]"), 400);
  EXPECT_EQ(raw("PUT", "/v1/tables/Goods/rows/" + row, R"({"columns":[1]})"), 400);
  // The body is 300 KiB of blanks, refused as too large with 413, whereas the body that is not
  // JSON gets 400.
  EXPECT_EQ(raw("PUT", "/v1/tables/Goods/rows/" + row, std::string(300 * 1024, ' ')), 413);
  EXPECT_EQ(raw("PUT", "/v1/tables/Goods/rows/" + row, R"({"columns":{"Big":")" + std::string(20000, 'x') + "\"}}"),
            400);
  // The service is called directly here, so %2F stays as text and the name is refused as a table
  // name.
  EXPECT_EQ(raw("GET", "/v1/tables/..%2F..%2Fetc/mine", ""), 400);
  EXPECT_EQ(raw("GET", "/v1/nowhere", ""), 404);
  EXPECT_EQ(raw("DELETE", "/v1/tables/Goods/rows/" + row, ""), 404);
  json wide = json::object();
  for (int i = 0; i < 600; ++i) wide["c" + std::to_string(i)] = i;
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", wide}}, a).body["errorCode"], "TooManyColumns");
  json heavy = json::object();
  // Each value is half the length of the one refused with 400 above, but together they come to
  // 80000 characters, and the answer is 413.
  for (int i = 0; i < 8; ++i) heavy["c" + std::to_string(i)] = std::string(10000, 'y');
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", heavy}}, a).status, 413);
  // Counts the columns of the stored row, so a refused request that had still written some of its
  // columns would show.
  EXPECT_EQ(Mine(a, "Goods")[0].size(), 2u);  // inDate and Gold only
  EXPECT_EQ(Call("GET", "/v1/tables/Goods/mine", nullptr, "forged").status, 401);
}

// Ids, names and keys with control characters, or path ids that are not UTF-8, are refused
// before any store sees them, so no store can read them as another key.
TEST_P(GameServiceTest, ControlCharactersAndBrokenUtf8InIdsAre400) {
  std::string a = Player("a");
  // The length is given because the text has a zero byte inside; without it the string would end
  // there and be "a", the id of the player just created.
  const std::string nul("a\0x", 3);
  EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", nul}, {"password", "p"}}).status, 400);
  // Uses the right password of player "a", so a service that cut the id at the zero byte would log
  // in here instead of refusing.
  EXPECT_EQ(Call("POST", "/v1/accounts/login", {{"customId", nul}, {"password", "pw-a"}}).status, 400);
  EXPECT_EQ(Call("POST", "/v1/accounts/signup", {{"customId", "b\nc"}, {"password", "p"}}).status, 400);
  EXPECT_EQ(Call("PUT", "/v1/push-token", {{"token", "t\x01"}}, a).status, 400);
  EXPECT_EQ(Admin("POST", "coupons", {{"code", nul}, {"itemType", 1}, {"itemCount", 1}}).status, 400);
  EXPECT_EQ(Admin("POST", "mail", {{"title", std::string("t\0", 2)}, {"itemType", 1}, {"itemCount", 1}}).status, 400);
  std::string row = Insert(a, "Goods", {{"Gold", 1}});
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", {{"Name", nul}}}}, a).status, 400);
  // The bad text is a key inside a nested map here, so the check has to reach below the top level
  // of a column.
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", {{"Map", {{nul, 1}}}}}}, a).status, 400);
  // A tab and a line break are allowed in a column's value, although a line break in a custom id
  // was refused above.
  EXPECT_EQ(Call("PUT", "/v1/tables/Goods/rows/" + row, {{"columns", {{"Name", "tab\tand\nline"}}}}, a).status, 200);
  // Free text keeps its line breaks.
  EXPECT_EQ(
      Admin("POST", "mail", {{"title", "t"}, {"content", "line\nline"}, {"itemType", 1}, {"itemCount", 1}}).status,
      201);
  // The path is a std::string because some contain a zero byte and need an explicit length:
  // "/v1/mail/a", the zero byte and "b/receive" make 20. The literals are split after a byte such
  // as \xe4 because the digits that follow would be read as part of the escape. The bytes include
  // sequences cut short, an overlong slash and a surrogate, none of them valid UTF-8.
  struct Case {
    const char* method;
    std::string path;
  };
  // Paths reach the service decoded (the HTTP server's %e4%32%35 is these bytes).
  std::vector<Case> paths{
      {"PUT",
       "/v1/tables/Goods/rows/\xe4"
       "25"},
      {"GET",
       "/v1/rankings/\xec"
       "z/mine"},
      {"POST",
       "/v1/mail/\xd1"
       "8/receive"},
      {"POST", std::string("/v1/mail/a\0b/receive", 20)},
      {"GET", "/v1/rankings/\xc0\xaf/mine"},
      {"PUT", "/v1/tables/Goods/rows/\xed\xa0\x80"},
      {"GET", std::string("/v1/admin/players/id:a\0x/rows", 29)},
  };
  for (auto& c : paths) {
    // Admin paths get the admin token; with a player's token the answer would be about permission
    // and say nothing of the id.
    ApiRequest r{c.method,
                 c.path,
                 "",
                 R"({"columns":{"Gold":1}})",
                 c.path.find("admin") == std::string::npos ? a : "admin-secret",
                 "10.0.0.1"};
    auto answer = Raw(r);
    EXPECT_TRUE(answer.status == 400 || answer.status == 404) << c.path << " " << answer.status;
  }
}

TEST_P(GameServiceTest, RankingKeepsBestScoreAndAnswersRankAndProfile) {
  std::vector<std::string> tokens, rows;
  for (std::string id : {"a", "b", "c"}) {
    tokens.push_back(Player(id));
    // The row starts without a score, as a submission needs an existing row to write to.
    rows.push_back(Insert(tokens.back(), "Rank_Level", json::object()));
  }
  auto submit = [&](int who, int level) {
    // A profile is fields joined by a three-byte separator with the nickname last. The literals
    // are split because a digit right after \x99 would be read as part of the escape.
    const std::string profile =
        "3\xE2\x97\x99"
        "1\xE2\x97\x99"
        "12\xE2\x97\x99"
        "5\xE2\x97\x99"
        "450\xE2\x97\x99"
        "n" +
        std::string(1, static_cast<char>('a' + who));
    auto r = Call("PUT", "/v1/rankings/lv-uuid/score",
                  {{"inDate", rows[static_cast<size_t>(who)]}, {"columns", {{"Level", level}, {"NickName", profile}}}},
                  tokens[static_cast<size_t>(who)]);
    EXPECT_EQ(r.status, 200) << r.body.dump();
  };
  submit(0, 10);
  // The clock moves between submissions, so equal scores have a first and a second.
  now_ += 1;
  submit(1, 20);
  now_ += 1;
  submit(2, 10);  // ties with a, reached later
  now_ += 1;
  submit(1, 5);  // lower: b keeps 20
  auto top = Call("GET", "/v1/rankings/lv-uuid?limit=100", nullptr, tokens[0]).body;
  ASSERT_EQ(top["rows"].size(), 3u);
  std::vector<std::string> names;
  for (auto& r : top["rows"]) {
    std::string profile = r["NickName"]["S"];
    // Takes what follows the last separator; the 3 skips its three bytes.
    names.push_back(profile.substr(profile.rfind("\xE2\x97\x99") + 3));
  }
  // The player with 20 leads. The two with 10 are ordered by time, the earlier one first, which
  // gives the third player rank 3 below.
  EXPECT_EQ(names, (std::vector<std::string>{"nb", "na", "nc"}));
  EXPECT_EQ(top["rows"][0]["score"], json({{"N", "20"}}));
  EXPECT_EQ(top["rows"][0]["rank"], json({{"N", "1"}}));
  auto mine = Call("GET", "/v1/rankings/lv-uuid/mine", nullptr, tokens[2]).body["rows"];
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["rank"]["N"], "3");
  // The submission also wrote the player's row in the ranking's table.
  EXPECT_EQ(Mine(tokens[1], "Rank_Level")[0]["Level"]["N"], "5");

  // Another player's row, unknown rankings and a missing score are refused.
  EXPECT_EQ(
      Call("PUT", "/v1/rankings/lv-uuid/score", {{"inDate", rows[0]}, {"columns", {{"Level", 99}}}}, tokens[1]).status,
      404);
  EXPECT_EQ(Call("GET", "/v1/rankings/nope", nullptr, tokens[0]).status, 404);
  EXPECT_EQ(
      Call("PUT", "/v1/rankings/lv-uuid/score", {{"inDate", rows[0]}, {"columns", {{"Level", "x"}}}}, tokens[0]).status,
      400);
  // A player without a score in this ranking gets an empty list, whereas an unknown ranking is a
  // 404.
  EXPECT_EQ(Call("GET", "/v1/rankings/lv-uuid/mine", nullptr, Player("d")).body["rows"], json::array());
}

TEST_P(GameServiceTest, MailIsHandedOverExactlyOnceUnderConcurrency) {
  std::string a = Player("a"), b = Player("b");
  // With "to" the mail goes to one player; the second mail has no "to" and reaches both.
  auto direct =
      Admin("POST", "mail", {{"to", "nick:na"}, {"itemType", 1}, {"itemCount", 50}, {"title", "t"}, {"content", "c"}});
  ASSERT_EQ(direct.status, 201);
  ASSERT_EQ(Admin("POST", "mail", {{"itemType", 0}, {"itemCount", 9}, {"title", "all"}}).status, 201);

  auto list = Call("GET", "/v1/mail", nullptr, a).body["fromAdmin"];
  ASSERT_EQ(list.size(), 2u);
  // The later mail is listed first, so the direct one is at index 1 and the one for all at index
  // 0.
  json mail = list[1];
  EXPECT_EQ(mail["inDate"]["S"], direct.body["inDate"]);
  EXPECT_EQ(mail["itemCount"], json({{"N", "50"}}));
  EXPECT_EQ(mail["item"], json({{"M", {{"ItemType", {{"S", "1"}}}}}}));
  EXPECT_EQ(mail["title"], json({{"S", "t"}}));
  // Only the mail for all is listed for the other player, and the direct one is a 404 for that
  // player below.
  EXPECT_EQ(Call("GET", "/v1/mail", nullptr, b).body["fromAdmin"].size(), 1u);
  std::string id = direct.body["inDate"];
  EXPECT_EQ(Call("POST", "/v1/mail/" + id + "/receive", nullptr, b).status, 404);

  // Sixteen requests of the same player for the same mail. One may hand the item over; the rest
  // hear 409, which a check and a separate write without a transaction would not ensure.
  auto statuses = AllAtOnce(16, [&](int) { return Call("POST", "/v1/mail/" + id + "/receive", nullptr, a).status; });
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), 15);
  std::string all = list[0]["inDate"]["S"];
  EXPECT_EQ(Call("POST", "/v1/mail/" + all + "/receive", nullptr, a).body, json({{"itemType", 0}, {"itemCount", 9}}));
  // Mail for all is received per player, so the first player's receipt does not use it up for the
  // second.
  EXPECT_EQ(Call("POST", "/v1/mail/" + all + "/receive", nullptr, b).status, 200);
  EXPECT_EQ(Call("GET", "/v1/mail", nullptr, a).body["fromAdmin"], json::array());
}

TEST_P(GameServiceTest, CouponsRedeemOncePerPlayerWithinLimitAndExpiry) {
  std::vector<std::string> players;
  for (int i = 0; i < 6; ++i) players.push_back(Player("p" + std::to_string(i)));
  ASSERT_EQ(Admin("POST", "coupons", {{"code", "ONCE"}, {"itemType", 1}, {"itemCount", 300}}).status, 201);
  ASSERT_EQ(Admin("POST", "coupons", {{"code", "THREE"}, {"itemType", 2}, {"itemCount", 5}, {"useLimit", 3}}).status,
            201);
  ASSERT_EQ(
      Admin("POST", "coupons", {{"code", "SOON"}, {"itemType", 2}, {"itemCount", 5}, {"expiresInSeconds", 60}}).status,
      201);
  auto redeem = [&](const std::string& token, const std::string& code) {
    return Call("POST", "/v1/coupons/redeem", {{"code", code}}, token);
  };
  // The same player sends the code twelve times at once and gets the item once. A code already
  // used by that player is a 404, just like an unknown one.
  auto same = AllAtOnce(12, [&](int) { return redeem(players[0], "ONCE").status; });
  EXPECT_EQ(std::count(same.begin(), same.end(), 200), 1);
  EXPECT_EQ(std::count(same.begin(), same.end(), 404), 11);
  // ONCE was created without a useLimit, so the first player's redemption leaves it open to
  // others.
  EXPECT_EQ(redeem(players[1], "ONCE").body, json({{"items", {{"ItemType", 1}}}, {"itemsCount", 300}}));

  // Six players compete for three uses. Which of them succeed depends on timing, so only the
  // number is checked.
  auto limited = AllAtOnce(6, [&](int i) { return redeem(players[static_cast<size_t>(i)], "THREE").status; });
  EXPECT_EQ(std::count(limited.begin(), limited.end(), 200), 3);

  EXPECT_EQ(redeem(players[0], "NOPE").status, 404);
  EXPECT_EQ(redeem(players[0], "bad code!").status, 404);
  // One second past the 60 the coupon was given.
  now_ += 61000;
  EXPECT_EQ(redeem(players[0], "SOON").status, 404);
}

TEST_P(GameServiceTest, ChatDeliversWithNicknameAndEnforcesRules) {
  std::string a = Player("a"), b = Player("b");
  // Guards `got`, which the callback fills and the test reads, whichever thread the callback runs
  // on. Both are declared before the subscription and so outlive it.
  std::mutex m;
  std::vector<ChatMessage> got;
  auto sub = service_->Chat().Subscribe([&](const ChatMessage& msg) {
    std::lock_guard lock(m);
    got.push_back(msg);
  });
  auto channels = Call("GET", "/v1/chat/channels?group=Normal", nullptr, a).body["rows"];
  ASSERT_EQ(channels.size(), 1u);
  std::string channel = channels[0]["inDate"];
  auto send = [&](const std::string& token, const std::string& text) {
    return Call("POST", "/v1/chat/messages", {{"text", text}}, token);
  };
  // Refused although the player is logged in: sending needs a join first.
  EXPECT_EQ(send(a, "hi").body["errorCode"], "NotJoined");
  ASSERT_EQ(Call("POST", "/v1/chat/join", {{"channel", channel}}, a).status, 200);
  ASSERT_EQ(Call("POST", "/v1/chat/join", {{"channel", channel}}, b).status, 200);
  ASSERT_EQ(send(a, "hello badword").status, 200);
  {
    std::lock_guard lock(m);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nickname, "na");
    EXPECT_EQ(got[0].text, "hello badword");
    // The bad word is replaced by as many asterisks as it has letters. Subscribers get both texts,
    // and the choice between them is made per reader.
    EXPECT_EQ(got[0].filteredText, "hello *******");
  }
  ASSERT_EQ(Call("POST", "/v1/chat/filter", {{"enabled", true}}, b).status, 200);
  // The filter setting is looked up by the account's inDate, which is read from the account row
  // here.
  EXPECT_TRUE(service_->ChatFilterEnabled(Call("GET", "/v1/account", nullptr, b).body["row"]["inDate"]));
  // The second player has the filter on, so the stored line is returned to that player in its
  // filtered form.
  EXPECT_EQ(Call("GET", "/v1/chat/messages", nullptr, b).body["messages"][0]["text"], "hello *******");

  EXPECT_EQ(send(a, "hello badword").body["errorCode"], "12");  // the same line again at once
  EXPECT_EQ(send(a, std::string(201, 'x')).status, 413);
  EXPECT_EQ(send(a, "").status, 400);
  // With "hello badword" these four make five accepted lines at one clock time, and the next one
  // is refused as too many.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(send(a, "line" + std::to_string(i)).status, 200);
  auto spam = send(a, "one more");
  EXPECT_EQ(spam.status, 429);
  EXPECT_EQ(spam.body["errorCode"], "12");
  // Just over five seconds later there is room for new lines.
  now_ += 5001;
  EXPECT_EQ(send(a, "calm now").status, 200);

  ASSERT_EQ(Admin("POST", "players/nick:nb/chat-ban").status, 200);
  EXPECT_EQ(send(b, "x").body["errorCode"], "ChatBanned");
  // After this the chat still accepts lines, but the callback must no longer be called.
  sub.Reset();
  EXPECT_EQ(send(a, "after unsubscribe").status, 200);
  std::lock_guard lock(m);
  // Six lines: "hello badword", four numbered ones and "calm now". Refused lines and the one sent
  // after the Reset are not among them.
  EXPECT_EQ(got.size(), 6u);
}

TEST_P(GameServiceTest, SessionsEndWithLogoutRenewalBanAndExpiry) {
  std::string a = Player("a"), b = Player("b"), c = Player("c"), d = Player("d");
  // Logs the third player in a second time, which makes two sessions for one account. The refresh
  // below ends only the second.
  auto login = Call("POST", "/v1/accounts/login", {{"customId", "c"}, {"password", "pw-c"}});
  std::string c2 = login.body["accessToken"];
  ASSERT_EQ(Call("POST", "/v1/accounts/refresh", {{"refreshToken", login.body["refreshToken"]}}).status, 200);
  ASSERT_EQ(Call("POST", "/v1/accounts/logout", nullptr, a).status, 200);
  ASSERT_EQ(Admin("POST", "players/id:b/ban").status, 200);
  // In order: logged out, banned, still valid, replaced by a refresh, untouched, never issued. The
  // answers keep the order of the tokens asked about.
  EXPECT_EQ(service_->SessionsValid({a, b, c, c2, d, "forged"}),
            (std::vector<bool>{false, false, true, false, true, false}));
  // One millisecond past the lifetime ends the two sessions that nothing else had ended.
  now_ += config_.accessTokenSeconds * 1000 + 1;
  EXPECT_EQ(service_->SessionsValid({c, d}), (std::vector<bool>{false, false}));
}

TEST_P(GameServiceTest, AdminRoutesNeedTheConfiguredToken) {
  std::string a = Player("a");
  EXPECT_EQ(Call("PUT", "/v1/admin/version", {{"version", "7"}}, "wrong").status, 403);
  // A valid player token is refused like an invented one: being logged in gives no admin rights.
  EXPECT_EQ(Call("PUT", "/v1/admin/version", {{"version", "7"}}, a).status, 403);
  // Still the starting version, so the refused requests above changed nothing.
  EXPECT_EQ(Call("GET", "/v1/version").body["version"], "0");
  ASSERT_EQ(Admin("PUT", "version", {{"version", "7"}}).status, 200);
  EXPECT_EQ(Call("GET", "/v1/version").body["version"], "7");
  Insert(a, "Goods", {{"Gold", 3}});
  auto rows = Admin("GET", "players/nick:na/rows").body;
  EXPECT_EQ(rows["tables"]["Goods"][0]["Gold"]["N"], "3");
  EXPECT_EQ(Admin("GET", "players/nick:nobody/rows").status, 404);
}

// Failures count per account and address pair and per address; the account-wide count only
// slows a flood, so nobody can lock the owner out by guessing from elsewhere.
TEST_P(GameServiceTest, FailedLoginsAreThrottledPerPairAndAddressNotPerAccount) {
  Player("a");
  auto login = [&](const std::string& id, const std::string& pw, const std::string& ip) {
    return Call("POST", "/v1/accounts/login", {{"customId", id}, {"password", pw}}, "", ip);
  };
  // Five wrong passwords, each from a different address, so no pair of account and address has
  // more than one failure.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login("a", "guess", "1.1.1." + std::to_string(i)).status, 401);
  EXPECT_EQ(login("a", "pw-a", "9.9.9.9").status, 200);  // the owner, from an address with no failures

  // Uses up the allowance of one pair. Wrong passwords are still answered with 401 until it is
  // spent; the 429 starts with the next try.
  for (int i = 0; i < config_.failedLoginsPerAccountAddress; ++i) EXPECT_EQ(login("a", "guess", "2.2.2.2").status, 401);
  auto blocked = login("a", "pw-a", "2.2.2.2");  // even the right password waits at that address
  EXPECT_EQ(blocked.status, 429);
  EXPECT_FALSE(blocked.retryAfter.empty());
  // The same account from another address is a different pair, so the owner still gets in.
  EXPECT_EQ(login("a", "pw-a", "9.9.9.9").status, 200);
  // The factor is a long long, so the product is worked out in 64 bits before it is added to the
  // millisecond clock.
  now_ += config_.failedLoginWindowSeconds * 1000LL + 1;
  EXPECT_EQ(login("a", "pw-a", "2.2.2.2").status, 200);

  // Spreads the failures over different ids, so no single pair fills up and only the count of the
  // address can cause the refusal.
  for (int i = 0; i < config_.failedLoginsPerAddress; ++i) login("u" + std::to_string(i), "x", "6.6.6.6");
  EXPECT_EQ(login("a", "pw-a", "6.6.6.6").status, 429);
  EXPECT_EQ(login("a", "pw-a", "7.7.7.7").status, 200);

  // A flood from many addresses slows the account down for a while, not for good.
  for (int i = 0; i < config_.failedLoginsPerAccount; ++i)
    login("a", "guess", "3.3." + std::to_string(i / 200) + "." + std::to_string(i % 200));
  EXPECT_EQ(login("a", "pw-a", "8.8.8.8").status, 429);
  now_ += config_.failedLoginAccountWindowSeconds * 1000LL + 1;
  EXPECT_EQ(login("a", "pw-a", "8.8.8.8").status, 200);
}

// Two services on one PostgreSQL database stand for two server processes: a guesser spreading
// attempts over both is counted once.
TEST_P(GameServiceTest, FailedLoginsCountAcrossServersSharingTheDatabase) {
  if (GetParam() != "postgresql") GTEST_SKIP() << "only a shared database has several servers";
  // Made from the same configuration, so it shares the database and the fixture's clock but
  // nothing in memory.
  auto second = GameService::Create(config_);
  Player("a");
  auto login = [&](GameService& s, const std::string& pw) {
    ApiRequest r{"POST", "/v1/accounts/login", "", json{{"customId", "a"}, {"password", pw}}.dump(), "", "4.4.4.4"};
    return s.Handle(r).status;
  };
  for (int i = 0; i < config_.failedLoginsPerAccountAddress; ++i) {
    // Alternates between the services. If each counted for itself it would reach only about half
    // the limit, and the right password would be let in below.
    EXPECT_EQ(login(i % 2 ? *service_ : *second, "guess"), 401);
  }
  EXPECT_EQ(login(*service_, "pw-a"), 429);
  EXPECT_EQ(login(*second, "pw-a"), 429);
}

TEST_P(GameServiceTest, SignUpsAreThrottledPerAddress) {
  auto signUp = [&](const std::string& id, const std::string& ip) {
    return Call("POST", "/v1/accounts/signup", {{"customId", id}, {"password", "p"}}, "", ip);
  };
  // Each sign-up here creates an account, so successful sign-ups use up the allowance of an
  // address too.
  for (int i = 0; i < config_.signUpsPerAddress; ++i) ASSERT_EQ(signUp("s" + std::to_string(i), "5.5.5.5").status, 201);
  auto refused = signUp("one-more", "5.5.5.5");
  EXPECT_EQ(refused.status, 429);
  EXPECT_FALSE(refused.retryAfter.empty());
  // The same id now gets 201 from another address and not 200, so the refused sign-up had not
  // created it.
  EXPECT_EQ(signUp("one-more", "5.5.5.6").status, 201);
  now_ += config_.signUpWindowSeconds * 1000LL + 1;
  EXPECT_EQ(signUp("later", "5.5.5.5").status, 201);
}

// Real-strength hashes on one hashing thread with one waiting place: a burst of sign-ups is
// partly told to come back, and a request that needs no hash is answered meanwhile.
class HashPoolTest : public GameServiceTest {
  // Replaces the quick hashing set in SetUp, as a sign-up must take long enough for others to
  // arrive while it is being hashed.
  void Adjust(ServiceConfig& c) override {
    c.passwordHashStrength = PasswordHashStrength::Interactive;
    c.passwordHashThreads = 1;
    c.passwordHashQueue = 1;
  }
};

TEST_P(HashPoolTest, ABurstOfSignUpsGets503WhileOtherRoutesAnswer) {
  // More than the one being hashed and the one waiting, so some of six simultaneous sign-ups must
  // be turned away.
  constexpr int kBurst = 6;
  std::atomic<int> pending{kBurst}, ready{0};
  std::vector<Answer> answers(kBurst);
  std::vector<std::thread> burst;
  for (int i = 0; i < kBurst; ++i) {
    burst.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kBurst) std::this_thread::yield();
      // Each sign-up has its own id and address, so neither a taken name nor the limit per address
      // can be the cause of a refusal.
      answers[static_cast<size_t>(i)] =
          Call("POST", "/v1/accounts/signup", {{"customId", "h" + std::to_string(i)}, {"password", "p"}}, "",
               "10.2.0." + std::to_string(i));
      // Counted down after the answer is stored; the loop below runs until the whole burst has
      // been answered.
      --pending;
    });
  }
  int answeredDuringHashing = 0, timeFailures = 0;
  while (pending > 0) {
    timeFailures += Call("GET", "/v1/time").status != 200;
    // Checked again after the time request has returned: if sign-ups are still pending now, that
    // request was answered while the burst was in progress.
    if (pending > 0) ++answeredDuringHashing;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& t : burst) t.join();
  EXPECT_EQ(timeFailures, 0);
  int created = 0, busy = 0;
  for (auto& a : answers) {
    if (a.status == 201) ++created;
    if (a.status == 503) {
      ++busy;
      // The refusal tells the client to try again after one second.
      EXPECT_EQ(a.retryAfter, "1");
    }
  }
  EXPECT_GE(created, 1);
  EXPECT_GE(busy, 1);
  // Each of the six was either created or told to come back; no other status is acceptable.
  EXPECT_EQ(created + busy, kBurst);
  EXPECT_GT(answeredDuringHashing, 0);
}

// Sets a rate of 5 so that a short loop goes over it. The address rate stays high, so a refusal is
// due to the account.
class RateLimitTest : public GameServiceTest {
  void Adjust(ServiceConfig& c) override { c.accountRate = 5; }
};

TEST_P(RateLimitTest, AnAccountOverItsRateGets429WithRetryAfter) {
  std::string a = Player("a");
  int refused = 0;
  std::string retry;
  // The clock stands still during the loop, so all 20 requests fall on the same moment and the
  // account earns no new allowance between them.
  for (int i = 0; i < 20; ++i) {
    auto r = Call("GET", "/v1/account", nullptr, a);
    if (r.status == 429) {
      ++refused;
      retry = r.retryAfter;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_EQ(retry, "1");
  // Two seconds later, more than the one second the answer asked for, the account is served again.
  now_ += 2000;
  EXPECT_EQ(Call("GET", "/v1/account", nullptr, a).status, 200);
}

// The embedded game has one local player and switches the limits off.
class NoRateLimitTest : public GameServiceTest {
  // Zero means no limit here, not that nothing is allowed.
  void Adjust(ServiceConfig& c) override {
    c.accountRate = 0;
    c.addressRate = 0;
  }
};

TEST_P(NoRateLimitTest, ARateOfZeroRefusesNothing) {
  std::string a = Player("a");
  // 300 requests at a single clock time, which a small rate would have refused.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Call("GET", "/v1/account", nullptr, a).status, 200) << i;
}

auto Name = [](const auto& info) { return info.param; };
// Uses the database kind as the suffix of the test's name. A kind that is not available here shows
// up as skipped by SetUp.
INSTANTIATE_TEST_SUITE_P(Databases, GameServiceTest, ::testing::ValuesIn(testing::DatabaseKinds()), Name);
INSTANTIATE_TEST_SUITE_P(Databases, HashPoolTest, ::testing::Values("sqlite"), Name);
INSTANTIATE_TEST_SUITE_P(Databases, RateLimitTest, ::testing::Values("sqlite"), Name);
INSTANTIATE_TEST_SUITE_P(Databases, NoRateLimitTest, ::testing::Values("sqlite"), Name);

// Two services on one PostgreSQL schema stand for two server processes.
TEST(GameServiceChatFanOutTest, ALineSentThroughOneServiceReachesSubscribersOfAnother) {
  if (!testing::Available("postgresql")) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  ServiceConfig c;
  c.databaseUrl = testing::FreshDatabaseUrl("postgresql");
  c.passwordHashStrength = PasswordHashStrength::Minimum;
  // A short interval, so the line sent through the first service turns up at the second well
  // within the wait below.
  c.chatPollMilliseconds = 20;
  auto first = GameService::Create(c);
  auto second = GameService::Create(c);
  // One mutex guards both lists. They are declared before the subscriptions and so still exist
  // while a callback can run.
  std::mutex m;
  std::vector<std::string> onFirst, onSecond;
  auto subFirst = first->Chat().Subscribe([&](const ChatMessage& msg) {
    std::lock_guard lock(m);
    onFirst.push_back(msg.nickname + ":" + msg.text);
  });
  auto subSecond = second->Chat().Subscribe([&](const ChatMessage& msg) {
    std::lock_guard lock(m);
    onSecond.push_back(msg.nickname + ":" + msg.text);
  });
  // Takes the service as an argument, so the test decides which server gets a request. All of them
  // go to the first; the second only listens.
  auto call = [&](GameService& s, const std::string& method, const std::string& path, const json& body,
                  const std::string& token = "") {
    ApiResponse r = s.Handle(ApiRequest{method, path, "", body.dump(), token, "local"});
    return json::parse(r.body);
  };
  call(*first, "POST", "/v1/accounts/signup", {{"customId", "a"}, {"password", "p"}});
  std::string token = call(*first, "POST", "/v1/accounts/login", {{"customId", "a"}, {"password", "p"}})["accessToken"];
  call(*first, "PUT", "/v1/account/nickname", {{"nickname", "na"}}, token);
  call(*first, "POST", "/v1/chat/join", json::object(), token);
  ASSERT_TRUE(call(*first, "POST", "/v1/chat/messages", {{"text", "hello"}}, token).contains("id"));
  // Looks up to 250 times with 20 ms between, so about five seconds at most, and stops as soon as
  // the line is there. The lock is released before each sleep so that the callback can get in.
  for (int i = 0; i < 250; ++i) {
    {
      std::lock_guard lock(m);
      if (!onSecond.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // and no second copy follows
  std::lock_guard lock(m);
  // The sending service must deliver the line exactly once as well, not again when it meets its
  // own line in the shared database.
  EXPECT_EQ(onFirst, std::vector<std::string>{"na:hello"});
  EXPECT_EQ(onSecond, std::vector<std::string>{"na:hello"});
}

TEST(GameServiceAdminTest, NoAdminTokenMeansNoAdminAccess) {
  ServiceConfig c;
  c.databaseUrl = testing::FreshDatabaseUrl("sqlite");
  auto service = GameService::Create(c);
  // Neither token gets in, so a configuration that names no admin token closes the admin routes
  // and does not leave them open.
  for (std::string token : {"", "x"}) {
    ApiRequest r{"PUT", "/v1/admin/version", "", R"({"version":"9"})", token, "local"};
    EXPECT_EQ(service->Handle(r).status, 403);
  }
}

}  // namespace
}  // namespace mageborn::backend
