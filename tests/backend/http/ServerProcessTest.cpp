/*
 * Starts server programs as child processes and checks what shows only from outside: writes that
 * outlive a kill, start-up refusals with their exit status, chat between two servers, the admin
 * tool and the key file option. A ServerProcess picks a free port and the tests talk to it through
 * clients made with Http. A server that never listened has port 0, and Wait then gives its exit
 * status. The SQLite tests restart servers on one file, so a server has to be stopped and reaped
 * before the next opens it.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend/client/BackendRequests.h"
#include "tests/backend/http/BackendFixture.h"
#include "tests/backend/http/ServerProcess.h"

namespace mageborn::backend::test {
namespace {

// Captures the port by value because the client keeps the factory after this call; each call of
// the factory makes a separate transport.
TransportFactory Http(std::uint16_t port) {
  return [port] { return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port}); };
}

// SIGKILL in the middle of a write load: every write the server acknowledged is there after a
// restart (at most the one write per player that was in flight may have landed too).
TEST(ServerProcess, AcknowledgedWritesSurviveAKill) {
  auto dir = FreshDir("mageborn-crash");
  const std::string db = "sqlite://" + (dir / "crash.db").string();
  constexpr int kPlayers = 8;
  std::vector<std::string> rows(kPlayers);
  // Holds the last value each player's server answer confirmed. Writer p touches only its own
  // entry; the entries are atomic because the threads and the test share them.
  std::vector<std::atomic<long>> acked(kPlayers);
  {
    ServerProcess server({"--db", db});
    ASSERT_TRUE(server.Running());
    std::atomic<bool> ready{false};
    std::atomic<int> prepared{0};
    std::vector<std::thread> writers;
    for (int p = 0; p < kPlayers; ++p) {
      // Each writer has its own client, account and row, so the eight loads do not wait on a
      // shared connection or compete for one row.
      writers.emplace_back([&, p] {
        BackendClient c(Http(server.Port()), {}, 1);
        const std::string id = "crash" + std::to_string(p);
        c.SignUpCustom(id, id);
        if (!c.LoginCustom(id, id).IsSuccess()) return;
        rows[p] = c.Insert("Goods", R"({"Gold":0})").GetJson()["inDate"].AsString();
        // Reports that the row exists, then holds the thread back until all writers are prepared,
        // so that sign-ups do not eat into the time meant for writes.
        ++prepared;
        while (!ready) std::this_thread::yield();
        // The row starts at 0 and each write is one higher than the last, so the stored number
        // alone tells which write was the latest to land.
        for (long v = 1; v < 1'000'000; ++v) {
          if (!c.Update("Goods", rows[p], "{\"Gold\":" + std::to_string(v) + "}").IsSuccess()) return;
          // Set only after the server has confirmed the write. A kill between the write and its
          // answer therefore leaves this one behind the database.
          acked[p] = v;
        }
      });
    }
    while (prepared < kPlayers) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ready = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Stop also waits for the child, so the killed process is gone before another server opens the
    // file. The writers' next update fails and ends their loops, which lets the joins return.
    server.Stop(SIGKILL);
    for (auto& w : writers) w.join();
  }
  ServerProcess again({"--db", db});
  ASSERT_TRUE(again.Running());
  long total = 0;
  for (int p = 0; p < kPlayers; ++p) {
    BackendClient c(Http(again.Port()), {}, 1);
    const std::string id = "crash" + std::to_string(p);
    ASSERT_TRUE(c.LoginCustom(id, id).IsSuccess());
    BackendResult rowsNow = c.Call(requests::MyRows("Goods"));
    long stored = rowsNow.GetJson()["rows"][0]["Gold"]["N"].AsInt(-1);
    // With 120 confirmed, 120 and 121 are both right: write 121 may have been stored while its
    // answer was lost. A stored 119 would be a confirmed write gone missing.
    EXPECT_GE(stored, acked[p].load()) << "player " << p;
    EXPECT_LE(stored, acked[p].load() + 1) << "player " << p;
    total += acked[p];
  }
  // Without this the test would pass with nothing written, since zeros agree with zeros. More than
  // eight writes among eight players shows the load ran.
  EXPECT_GT(total, kPlayers) << "the load never got going";
  again.Stop(SIGTERM);
  std::filesystem::remove_all(dir);
}

TEST(ServerProcess, RefusesToServeFromADamagedDatabaseFile) {
  auto dir = FreshDir("mageborn-damaged");
  const auto file = dir / "server.db";
  // Begins with the text of an SQLite header but lacks the zero byte that closes it, and goes on
  // with 8000 filler bytes, so it resembles a database without being one.
  const std::string bytes = "SQLite format 3" + std::string(8000, '\x7f');
  { std::ofstream(file, std::ios::binary) << bytes; }
  ServerProcess server({"--db", "sqlite://" + file.string()});
  EXPECT_FALSE(server.Running());
  EXPECT_EQ(server.Wait(), 1);
  // The message must name the file, so that whoever runs the server knows which one is damaged.
  EXPECT_NE(server.Output().find(file.string()), std::string::npos) << server.Output();
  std::ifstream in(file, std::ios::binary);
  // The bytes must be unchanged: a server that created a new database over the file would destroy
  // what could still be recovered.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  std::filesystem::remove_all(dir);
}

// Two server processes on one PostgreSQL database: a line sent through one reaches a client
// of the other.
TEST(ServerProcess, ChatCrossesServersSharingPostgres) {
  const char* url = std::getenv("MAGEBORN_TEST_POSTGRES_URL");
  if (!url || !*url) GTEST_SKIP() << "MAGEBORN_TEST_POSTGRES_URL not set";
  std::random_device rd;
  std::string schema = "chat_" + std::to_string(rd());
  // The schema goes in as one more query parameter: after '?' if the URL has no query yet, after
  // '&' if it has.
  std::string db =
      std::string(url) + (std::string(url).find('?') == std::string::npos ? "?" : "&") + "schema=" + schema;
  ServerProcess one({"--db", db});
  ASSERT_TRUE(one.Running());
  ServerProcess two({"--db", db});
  ASSERT_TRUE(two.Running());

  // The second factory opens the chat's WebSocket on the same port as the HTTP requests, which
  // ties all of a client's traffic to one server.
  auto client = [](std::uint16_t port) {
    return std::make_unique<BackendClient>(
        Http(port), [port] { return std::make_unique<WebSocketChatConnection>("127.0.0.1", port); });
  };
  auto a = client(one.Port());
  auto b = client(two.Port());
  for (auto* c : {a.get(), b.get()}) {
    const std::string id = c == a.get() ? "pga" : "pgb";
    ASSERT_EQ(c->SignUpCustom(id, id).GetStatusCode(), "201");
    ASSERT_TRUE(c->LoginCustom(id, id).IsSuccess());
    ASSERT_TRUE(c->UpdateNickname(id).IsSuccess());
  }
  int joined = 0;
  std::vector<ChatLine> got;
  // Both clients share one counter, and a failed join adds 0. The handlers are set before JoinChat
  // so that no answer can come without a listener.
  a->Chat().onJoin = b->Chat().onJoin = [&](const BackendResult& r) { joined += r.IsSuccess(); };
  b->Chat().onMessage = [&](const ChatLine& m) { got.push_back(m); };
  a->JoinChat();
  b->JoinChat();
  // PollUntil is handed only the first client, so the condition polls the second one's chat
  // itself; otherwise its join would never be counted.
  ASSERT_TRUE(PollUntil(*a, [&] {
    b->Chat().Poll();
    return joined == 2;
  }));
  a->Chat().Send("across");
  ASSERT_TRUE(PollUntil(*b, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].text, "across");
  EXPECT_EQ(got[0].nickname, "pga");
}

}  // namespace
}  // namespace mageborn::backend::test

namespace mageborn::backend::test {
namespace {

// Runs the tool through the shell with its output discarded and returns its exit status, or -1 if
// it did not exit normally. The shell splits args at spaces, so a path in them must have none.
int RunAdmin(const std::string& args) {
  std::string cmd = std::string(MAGEBORN_BINARY_DIR "/src/admin/mageborn-admin ") + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServerProcess, AdminToolNeedsTheConfiguredTokenAndPublishesAVersion) {
  auto dir = FreshDir("mageborn-admin");
  const std::string db = "sqlite://" + (dir / "admin.db").string();
  const std::string tokenFile = (dir / "token").string();
  std::ofstream(tokenFile) << "s3cret-admin-token-of-at-least-32-chars\n";
  // Replaces the file's mode, so only its owner can read or write it whatever the umask allowed at
  // creation.
  std::filesystem::permissions(tokenFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  std::ofstream(dir / "wrong") << "guess\n";
  {
    // Lives only to the end of this block, where its destructor stops and reaps it; the next
    // server and the direct run of the tool then find the database file free.
    ServerProcess server({"--db", db, "--admin-token-file", tokenFile});
    ASSERT_TRUE(server.Running());
    const std::string url = "--server http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(RunAdmin(url + " --admin-token-file " + (dir / "wrong").string() + " version 7"), 1);
    EXPECT_EQ(RunAdmin(url + " --admin-token-file " + tokenFile + " version 7"), 0);
    BackendClient c(Http(server.Port()), {}, 1);
    // Read by a client that has not logged in, which shows that the published version reached the
    // public route.
    EXPECT_EQ(c.GetLatestVersion().GetJson()["version"].AsString(), "7");
  }
  {
    // No token file at all: the admin routes are off.
    ServerProcess server({"--db", db});
    ASSERT_TRUE(server.Running());
    ApiRequest r{"PUT", "/v1/admin/version", {}, R"({"version":"8"})", "", {}};
    BackendClient c(Http(server.Port()), {}, 1);
    EXPECT_EQ(c.Call(r).GetStatusCode(), "403");
  }
  // Straight against the database file, no server.
  EXPECT_EQ(RunAdmin("--db " + db + " ranking Rank_Level"), 0);
  // A player who does not exist is an error for the tool too, with exit status 1.
  EXPECT_EQ(RunAdmin("--db " + db + " rows id:nobody"), 1);
  std::filesystem::remove_all(dir);
}

// The store's public key named on the command line: receipts it signed deliver the sheet's
// goods once; others are refused; a key file that is missing or holds no key stops start-up.
TEST(ServerProcess, TheStoreKeyFileOnTheCommandLineDecidesWhichReceiptsDeliver) {
  ASSERT_GE(sodium_init(), 0);
  auto dir = FreshDir("mageborn-store-key");
  const std::string db = "sqlite://" + (dir / "store.db").string();
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  unsigned char otherPk[crypto_sign_PUBLICKEYBYTES], otherSk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  crypto_sign_keypair(otherPk, otherSk);
  char hex[sizeof pk * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
  const std::string keyFile = (dir / "store-key.pub").string();
  std::ofstream(keyFile) << hex << "\n";
  // Signs with whichever secret key it is given, so the same helper makes both good and forged
  // signatures, as hex.
  const auto sign = [](const std::string& payload, const unsigned char* key) {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), key);
    char out[sizeof sig * 2 + 1];
    sodium_bin2hex(out, sizeof out, sig, sizeof sig);
    return std::string(out);
  };
  {
    ServerProcess server({"--db", db, "--store-public-key", keyFile});
    ASSERT_TRUE(server.Running()) << server.Output();
    BackendClient c(Http(server.Port()), {}, 1);
    ASSERT_EQ(c.SignUpCustom("buyer", "buyer").GetStatusCode(), "201");
    ASSERT_TRUE(c.LoginCustom("buyer", "buyer").IsSuccess());
    c.Insert("Goods", R"({"BlueStone":0})");
    c.Insert("IAPHistory", R"({"gem_1000":"0,0"})");
    // Product and time are fixed, so receipts differ only in transaction and account. The same
    // arguments give the same text.
    const auto receipt = [&](const std::string& txn, const std::string& account) {
      return nlohmann::json{
          {"productId", "gem_1000"}, {"transactionId", txn}, {"account", account}, {"purchaseTime", 1798113600000}}
          .dump();
    };
    const std::string payload = receipt("T1", c.AccountInDate());
    const BackendResult paid = c.Call(requests::DeliverPurchase(payload, sign(payload, sk)));
    ASSERT_EQ(paid.GetStatus(), 200) << paid.GetReturnValue();
    EXPECT_EQ(c.Call(requests::MyRows("Goods")).GetJson()["rows"][0]["BlueStone"]["N"].AsString(), "1000");
    EXPECT_EQ(c.Call(requests::DeliverPurchase(payload, sign(payload, sk))).GetErrorCode(), "AlreadyDelivered");
    // The account is right and the transaction new, so the signature by the other key is the only
    // reason to refuse it.
    const std::string forged = receipt("T2", c.AccountInDate());
    EXPECT_EQ(c.Call(requests::DeliverPurchase(forged, sign(forged, otherSk))).GetErrorCode(), "InvalidReceipt");
    const std::string foreign = receipt("T3", "someone-else");
    EXPECT_EQ(c.Call(requests::DeliverPurchase(foreign, sign(foreign, sk))).GetErrorCode(), "ReceiptAccountMismatch");
    // Still the 1000 of the first delivery after a resend, a forgery and a foreign receipt.
    EXPECT_EQ(c.Call(requests::MyRows("Goods")).GetJson()["rows"][0]["BlueStone"]["N"].AsString(), "1000");
  }
  std::ofstream(dir / "not-a-key") << "hello\n";
  for (const std::string& bad : {(dir / "not-a-key").string(), (dir / "missing").string()}) {
    ServerProcess server({"--db", db, "--store-public-key", bad});
    EXPECT_FALSE(server.Running());
    // A bad key file ends the program with 2, while the damaged database above ended it with 1, so
    // the exit status tells the two apart.
    EXPECT_EQ(server.Wait(), 2) << bad;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mageborn::backend::test
