/*
 * Sends signed purchase receipts through a running HTTP server and checks what they leave in the
 * player's rows, once for each database kind. The fixture owns the store's key pair, a clock and
 * the service with its server; a test signs a receipt with that key, posts it through a client and
 * reads the rows back. The service takes its time from the fixture's clock, so a test reaches the
 * next day, week or month by adding to it. Two plain tests at the end check the start of periods
 * by direct calls and a service that has no store key.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/client/BackendRequests.h"
#include "backend/service/PurchaseDesk.h"
#include "backend/service/UtcTime.h"
#include "backend/store/Store.h"
#include "backend/store/StoreFactory.h"
#include "tests/backend/http/BackendFixture.h"
#include "tests/backend/store/TestDatabases.h"

namespace mageborn::backend::test {
namespace {

using nlohmann::json;

// 2026-12-24 12:00 UTC, a Thursday; 21:00 in the game's calendar.
constexpr std::int64_t kNoon = 1798113600000;
// In milliseconds like kNoon, so the two add up directly: kNoon + 3 * kHour is 15:00 UTC, which is
// midnight in UTC+9.
constexpr std::int64_t kHour = 3'600'000;

// Stands in for the store that signs receipts. The service is given the raw public key, while
// signatures travel as hex text; a second KeyPair serves as a signer the service does not know.
struct KeyPair {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  KeyPair() {
    // sodium_init answers 1 when the library is already set up, which happens with the second
    // KeyPair in a process, so only a negative result counts as failure.
    if (sodium_init() < 0) std::abort();
    crypto_sign_keypair(pk, sk);
  }
  // The length is passed explicitly because a raw key may hold zero bytes, at which a plain C
  // string would end.
  std::string Public() const { return std::string(reinterpret_cast<const char*>(pk), sizeof pk); }
  std::string Sign(const std::string& payload) const {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), sk);
    // Two hex digits for each signature byte and one place for the closing zero that
    // sodium_bin2hex writes; the return converts up to that zero.
    char hex[sizeof sig * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, sig, sizeof sig);
    return hex;
  }
};

// A product with limit 0, which the first test buys twice without being refused. Its three grants
// add 1000 stones, 3 tickets and 1 to the second comma-separated field of the history column, so
// "0,0" becomes "0,1": field counts from zero.
ProductConfig Gems() {
  ProductConfig p{"gem_1000", 0, PurchasePeriod::AllTime, {}};
  PurchaseGrant stones;
  stones.table = "Goods", stones.column = "BlueStone", stones.amount = 1000, stones.itemType = 1;
  PurchaseGrant tickets;
  tickets.table = "Goods", tickets.column = "Ticket", tickets.amount = 3, tickets.itemType = 4;
  PurchaseGrant count;
  count.table = "IAPHistory", count.column = "gem_1000", count.separator = ',', count.field = 1, count.amount = 1;
  p.grants = {stones, tickets, count};
  return p;
}

// Limited to one a day. Its grant replaces a field instead of adding to it: splitting
// "1#False#-1,-1#0,0" at '#', field 1 is False and becomes True, while the other fields stay as
// they were.
ProductConfig DailyPack() {
  ProductConfig p{"daily_pack", 1, PurchasePeriod::Day, {}};
  PurchaseGrant costume;
  costume.table = "Costume", costume.column = "costume1", costume.separator = '#', costume.field = 1;
  costume.set = true, costume.value = "True", costume.itemType = 1202;
  p.grants = {costume};
  return p;
}

// A product of one blue stone, `limit` times a period.
ProductConfig Limited(const std::string& id, int limit, PurchasePeriod period) {
  ProductConfig p{id, limit, period, {}};
  PurchaseGrant stone;
  stone.table = "Goods", stone.column = "BlueStone", stone.amount = 1, stone.itemType = 1;
  p.grants = {stone};
  return p;
}

// The service behind the real HTTP server, on each database.
class PurchaseApi : public ::testing::TestWithParam<std::string> {
 protected:
  // Builds from the inside out: configuration, service, then the server that works on a reference
  // to the service. The port is known only once Start has returned, so clients can be made after
  // that and not before.
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but TearDown still runs; resetting the two
    // empty pointers there does nothing.
    if (!testing::Available(GetParam())) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
    ServiceConfig c = TestConfig(testing::FreshDatabaseUrl(GetParam()));
    c.storePublicKey = store.Public();
    c.products = {Gems(), DailyPack(), Limited("weekly", 2, PurchasePeriod::Week),
                  Limited("monthly", 1, PurchasePeriod::Month)};
    // Reads the clock afresh on each call, so a test moves time for the running service by
    // changing `now`. It captures this, so the service must not outlive the fixture.
    c.clock = [this] { return now.load(); };
    service = GameService::Create(c);
    server = std::make_unique<HttpServer>(*service, HttpServerOptions{}, nullptr);
    port = server->Start();
  }
  // The server goes first because it still refers to the service and may use it until it has
  // stopped.
  void TearDown() override {
    server.reset();
    service.reset();
  }

  struct Player {
    std::unique_ptr<BackendClient> client;
    std::string goods, costume;
  };
  // Signs up and logs in with the id as password too, then inserts the rows the products write to:
  // 500 stones and no tickets, a "0,0" history and a costume not yet owned. The Goods and Costume
  // keys are kept so that tests can overwrite those rows later.
  Player NewPlayer(const std::string& id) {
    // The client keeps the factory and may call it later, so the factory captures a copy of the
    // port and not the fixture.
    const std::uint16_t p = port;
    Player out{std::make_unique<BackendClient>([p] {
      return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", p});
    })};
    EXPECT_EQ(out.client->SignUpCustom(id, id).GetStatusCode(), "201");
    EXPECT_TRUE(out.client->LoginCustom(id, id).IsSuccess());
    out.goods = out.client->Insert("Goods", R"({"BlueStone":500,"Ticket":0})").GetJson()["inDate"].AsString();
    out.client->Insert("IAPHistory", R"({"gem_1000":"0,0"})");
    out.costume = out.client->Insert("Costume", R"({"costume1":"1#False#-1,-1#0,0"})").GetJson()["inDate"].AsString();
    return out;
  }
  // The text depends only on its arguments and the clock, so two calls with equal arguments give
  // the same bytes until `now` moves. That matters because the signature covers the exact bytes.
  std::string Receipt(const std::string& product, const std::string& account, const std::string& txn) {
    return json{{"productId", product}, {"transactionId", txn}, {"account", account}, {"purchaseTime", now.load()}}
        .dump();
  }
  BackendResult Send(Player& who, const std::string& payload, const std::string& signature) {
    return who.client->Call(requests::DeliverPurchase(payload, signature));
  }
  // Makes a receipt that is right in each respect: the player's own account and the store's
  // signature. Passing the same transaction id again is a resend; a new id is a new purchase.
  BackendResult Deliver(Player& who, const std::string& product, const std::string& txn) {
    std::string payload = Receipt(product, who.client->AccountInDate(), txn);
    return Send(who, payload, store.Sign(payload));
  }
  // Gives the player's first row of the table with its type tags, so a number is read as
  // ["BlueStone"]["N"] and a text as ["costume1"]["S"]. Numbers arrive as strings, which is why
  // tests compare with "1500".
  json Row(Player& who, const std::string& table) {
    BackendResult r = who.client->Call(requests::MyRows(table));
    return json::parse(r.GetReturnValue())["rows"][0];
  }

  // The key pair and the clock are declared ahead of the service and server, so they are destroyed
  // after them.
  KeyPair store;
  std::atomic<std::int64_t> now{kNoon};
  std::unique_ptr<GameService> service;
  std::unique_ptr<HttpServer> server;
  std::uint16_t port = 0;
};

TEST_P(PurchaseApi, AReceiptDeliversOnceAndAResendAfterALostAnswerTellsWhatItGave) {
  Player a = NewPlayer("buyer");
  BackendResult first = Deliver(a, "gem_1000", "T1");
  ASSERT_EQ(first.GetStatus(), 200) << first.GetReturnValue();
  json answer = json::parse(first.GetReturnValue());
  // Two items for three grants: the history counter has no itemType and is written without being
  // listed in the answer.
  EXPECT_EQ(answer["items"], json::parse(R"([{"itemType":1,"amount":1000.0},{"itemType":4,"amount":3.0}])"));
  json goods = Row(a, "Goods");
  // The 500 stones from NewPlayer plus the 1000 granted.
  EXPECT_EQ(goods["BlueStone"]["N"], "1500");
  EXPECT_EQ(goods["Ticket"]["N"], "3");
  EXPECT_EQ(Row(a, "IAPHistory")["gem_1000"]["S"], "0,1");

  // The same receipt again, as a device does whose first answer was lost: nothing is written
  // twice, and the answer carries the items so the device can add them once, each telling
  // whether its column was written since (a device that loaded its rows since holds it then).
  BackendResult again = Deliver(a, "gem_1000", "T1");
  EXPECT_EQ(again.GetStatus(), 409);
  EXPECT_EQ(again.GetErrorCode(), "AlreadyDelivered");
  EXPECT_EQ(json::parse(again.GetReturnValue())["items"],
            json::parse(R"([{"itemType":1,"amount":1000.0,"overwritten":false},)"
                        R"({"itemType":4,"amount":3.0,"overwritten":false}])"));
  EXPECT_EQ(Row(a, "Goods")["BlueStone"]["N"], "1500");
  EXPECT_EQ(Row(a, "IAPHistory")["gem_1000"]["S"], "0,1");
  // A device that never heard writes its older value over the stones.
  a.client->Update("Goods", a.goods, R"({"BlueStone":500})");
  // The update named BlueStone alone, so that item is reported as overwritten and the ticket item
  // is not: the flag is kept per column, not per row.
  json told = json::parse(Deliver(a, "gem_1000", "T1").GetReturnValue());
  EXPECT_TRUE(told["items"][0]["overwritten"].get<bool>());
  EXPECT_FALSE(told["items"][1]["overwritten"].get<bool>());
  // Puts the stones back to 1500, so the purchase that follows must end at 2500.
  a.client->Update("Goods", a.goods, R"({"BlueStone":1500})");

  // A second purchase is a new transaction and pays again.
  ASSERT_EQ(Deliver(a, "gem_1000", "T2").GetStatus(), 200);
  EXPECT_EQ(Row(a, "Goods")["BlueStone"]["N"], "2500");
  // T1 was sent three times but counts once; with T2 that makes two purchases.
  BackendResult owned = a.client->Call(requests::MyPurchases());
  EXPECT_EQ(json::parse(owned.GetReturnValue())["products"], json::parse(R"({"gem_1000":2})"));
}

TEST_P(PurchaseApi, ForgedForeignAndUnknownReceiptsDeliverNothing) {
  Player a = NewPlayer("victim");
  Player b = NewPlayer("thief");
  const std::string payload = Receipt("gem_1000", a.client->AccountInDate(), "T9");
  std::string tampered = payload;
  // Both names have eight characters, so only the product changes and the payload stays
  // well-formed JSON. The signature made for the first text no longer fits.
  tampered.replace(tampered.find("gem_1000"), 8, "gem_9999");
  KeyPair other;
  // Each case breaks one thing, so the expected code shows which check refused it. For the product
  // not on sale the receipt is built twice, once to send and once to sign; the clock stands still
  // between, so both texts are equal and the signature holds.
  struct Case {
    const char* what;
    Player* who;
    std::string payload, signature;
    int status;
    const char* code;
  } cases[] = {
      {"signed by another key", &a, payload, other.Sign(payload), 403, "InvalidReceipt"},
      {"payload changed after signing", &a, tampered, store.Sign(payload), 403, "InvalidReceipt"},
      {"signature not hex", &a, payload, std::string(128, 'z'), 403, "InvalidReceipt"},
      {"another account's receipt", &b, payload, store.Sign(payload), 403, "ReceiptAccountMismatch"},
      {"a product the server does not sell", &a, Receipt("gem_9999", a.client->AccountInDate(), "T8"),
       store.Sign(Receipt("gem_9999", a.client->AccountInDate(), "T8")), 404, "UnknownProduct"},
  };
  for (const Case& c : cases) {
    BackendResult r = Send(*c.who, c.payload, c.signature);
    EXPECT_EQ(r.GetStatus(), c.status) << c.what;
    EXPECT_EQ(r.GetErrorCode(), c.code) << c.what;
  }
  EXPECT_EQ(Row(a, "Goods")["BlueStone"]["N"], "500");
  EXPECT_EQ(Row(b, "Goods")["BlueStone"]["N"], "500");
  // The refused transaction was never recorded: its owner can still have it delivered.
  EXPECT_EQ(Send(a, payload, store.Sign(payload)).GetStatus(), 200);
  // The transaction has been delivered to its owner by now, yet the other player still hears about
  // the account and not AlreadyDelivered, so the account check decides first.
  BackendResult replayed = Send(b, payload, store.Sign(payload));
  EXPECT_EQ(replayed.GetErrorCode(), "ReceiptAccountMismatch");
}

TEST_P(PurchaseApi, ADailyLimitHoldsUntilTheGamesMidnightAndTheItemIsSetInItsRecord) {
  Player a = NewPlayer("daily");
  ASSERT_EQ(Deliver(a, "daily_pack", "D1").GetStatus(), 200);
  EXPECT_EQ(Row(a, "Costume")["costume1"]["S"], "1#True#-1,-1#0,0");
  // D2 is a new transaction, so the refusal comes from the daily limit and not from the check for
  // repeats, although both answer 409.
  BackendResult second = Deliver(a, "daily_pack", "D2");
  EXPECT_EQ(second.GetStatus(), 409);
  EXPECT_EQ(second.GetErrorCode(), "PurchaseLimitReached");
  now += 2 * kHour;  // 23:00 in the game's calendar: still the same day
  EXPECT_EQ(Deliver(a, "daily_pack", "D3").GetErrorCode(), "PurchaseLimitReached");
  now += 1 * kHour;  // midnight, UTC+9
  // D2 and D3 were refused, and the day that begins at 15:00 UTC has its own count, so this
  // purchase is the first of its day.
  EXPECT_EQ(Deliver(a, "daily_pack", "D4").GetStatus(), 200);
}

TEST_P(PurchaseApi, WeeklyAndMonthlyLimitsHoldUntilTheGamesMondayAndFirstOfTheMonth) {
  Player a = NewPlayer("periods");
  int n = 0;
  // Appends a running number to the product, as in weekly1, weekly2, monthly4. No transaction id
  // is repeated, so a refusal can come only from the limit.
  const auto buy = [&](const std::string& product) {
    // Days pass between the purchases: a fresh sign-in each time.
    EXPECT_TRUE(a.client->LoginCustom("periods", "periods").IsSuccess());
    return Deliver(a, product, product + std::to_string(++n)).GetErrorCode();
  };
  // Thursday 21:00 game time.
  EXPECT_EQ(buy("weekly"), "");
  EXPECT_EQ(buy("weekly"), "");
  EXPECT_EQ(buy("weekly"), "PurchaseLimitReached");
  EXPECT_EQ(buy("monthly"), "");
  EXPECT_EQ(buy("monthly"), "PurchaseLimitReached");
  now += 3 * 24 * kHour;  // Sunday 21:00: a new day, the same week
  EXPECT_EQ(buy("weekly"), "PurchaseLimitReached");
  now += 3 * kHour;  // Monday 00:00
  EXPECT_EQ(buy("weekly"), "");
  EXPECT_EQ(buy("monthly"), "PurchaseLimitReached");
  // From Monday the 28th at 00:00, four days less one hour is 95 hours, one hour short of the new
  // year in game time.
  now += 4 * 24 * kHour - kHour;  // Thursday the 31st, 23:00: still December
  EXPECT_EQ(buy("monthly"), "PurchaseLimitReached");
  now += kHour;  // the 1st of January
  EXPECT_EQ(buy("monthly"), "");
  // Five purchases went through, three weekly and two monthly, each worth one stone: 500 + 5.
  EXPECT_EQ(Row(a, "Goods")["BlueStone"]["N"], "505");
}

TEST_P(PurchaseApi, ADeliveryThatCannotBeWrittenLeavesNothingBehind) {
  Player a = NewPlayer("norow");
  // A record without the field to set: the whole delivery is refused and can be tried again.
  a.client->Update("Costume", a.costume, R"({"costume1":"broken"})");
  // "broken" has no '#', so there is no field 1 for the costume grant to set.
  BackendResult r = Deliver(a, "daily_pack", "X1");
  EXPECT_EQ(r.GetStatus(), 409);
  EXPECT_EQ(r.GetErrorCode(), "DeliveryFailed");
  a.client->Update("Costume", a.costume, R"({"costume1":"1#False#-1,-1#0,0"})");
  // The same transaction id now goes through on a product limited to one a day, so the failed try
  // used up neither the transaction nor the day's count.
  EXPECT_EQ(Deliver(a, "daily_pack", "X1").GetStatus(), 200);
}

// Runs each test of the fixture once per database kind and puts the kind in the test's name.
INSTANTIATE_TEST_SUITE_P(Databases, PurchaseApi, ::testing::ValuesIn(testing::DatabaseKinds()),
                         [](const auto& info) { return info.param; });

TEST(PurchasePeriods, PeriodsStartAtTheGamesMidnightMondayAndFirstOfTheMonth) {
  // The offset is in minutes: 540 for UTC+9.
  constexpr int kOffset = 9 * 60;
  // Starts are given in UTC although they fall on midnight in game time. For a day at kNoon it is
  // 21:00 on the 24th there; that day began at 00:00, which is 15:00 UTC on the 23rd.
  struct Case {
    PurchasePeriod period;
    std::int64_t now;
    const char* start;  // UTC
  } cases[] = {
      {PurchasePeriod::Day, kNoon, "2026-12-23T15:00:00.000Z"},
      {PurchasePeriod::Day, kNoon + 3 * kHour, "2026-12-24T15:00:00.000Z"},
      // Thursday the 24th (game time Thursday 21:00): the week began Monday the 21st.
      {PurchasePeriod::Week, kNoon, "2026-12-20T15:00:00.000Z"},
      {PurchasePeriod::Month, kNoon, "2026-11-30T15:00:00.000Z"},
      // 2027-01-01 00:30 game time is already January.
      {PurchasePeriod::Month, kNoon + (7 * 24 + 3) * kHour + kHour / 2, "2026-12-31T15:00:00.000Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatUtc(PurchaseDesk::PeriodStart(c.period, c.now, kOffset)), c.start) << FormatUtc(c.now);
  }
}

TEST(PurchaseService, WithoutAStoreKeyEveryPurchaseIsRefused) {
  mageborn::testing::TempFolder dir("mageborn-nokey");
  // `dir` is declared before the service, so the service and its hold on the database file are
  // gone before the folder object is.
  auto service = GameService::Create(TestConfig("sqlite://" + (dir / "g.db").string()));
  ApiRequest signup{"POST", "/v1/accounts/signup", {}, R"({"customId":"a","password":"a"})", {}, {}};
  service->Handle(signup);
  ApiRequest login{"POST", "/v1/accounts/login", {}, R"({"customId":"a","password":"a"})", {}, {}};
  auto token = json::parse(service->Handle(login).body)["accessToken"].get<std::string>();
  // This payload and signature would not pass as a receipt either, but the answer is 503 and not
  // 403: the absent key is noticed before the receipt is judged.
  ApiRequest buy{"POST", "/v1/purchases", {}, R"({"receipt":{"payload":"{}","signature":"00"}})", token, {}};
  ApiResponse r = service->Handle(buy);
  EXPECT_EQ(r.status, 503);
  EXPECT_NE(r.body.find("PurchasesUnavailable"), std::string::npos);
}

}  // namespace
}  // namespace mageborn::backend::test
