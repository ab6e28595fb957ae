// Purchase delivery costs: checking a receipt's signature, and a whole delivery (check, limit,
// goods, count and record in one write) through the service on SQLite or PostgreSQL.
//   purchase_bench [DATABASE_URL] [deliveries]
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/service/GameService.h"
#include "backend/service/ReceiptVerifier.h"

namespace {

using namespace mageborn::backend;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The samples come in by value, so sorting leaves the caller's vector in its order. Percentiles
// are read by index from the sorted copy: with 500 samples p50 is element 250 and p99 element 495.
// At least one sample is needed, since both the mean and the indexing rely on it.
void Report(const char* what, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  double sum = 0;
  for (double v : us) sum += v;
  std::printf("%-28s n=%zu mean %.1f us  p50 %.1f us  p99 %.1f us\n", what, us.size(), sum / us.size(),
              us[us.size() / 2], us[us.size() * 99 / 100]);
}

// Returns the detached signature as hex text, the form the receipt carries. The buffer holds two
// digits for each signature byte plus the terminating zero that sodium_bin2hex writes.
std::string Sign(const unsigned char* sk, const std::string& payload) {
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), sk);
  char hex[sizeof sig * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, sig, sizeof sig);
  return hex;
}

}  // namespace

int main(int argc, char** argv) {
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return 1;
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  // The key is raw bytes and may contain zeros, so its length is passed explicitly.
  const std::string key(reinterpret_cast<const char*>(pk), sizeof pk);

  const std::string payload = json{
      {"productId", "gem_1000"},
      {"transactionId", "T0123456789abcdef0123456789abcdef"},
      {"account", "2026-12-24T12:00:00.000Z-0123456789ab"},
      {"purchaseTime",
       1798113600000}}.dump();
  // The signature covers the exact dumped text, so the same string must go to Verify; dumping the
  // JSON again with other spacing would not match.
  const std::string signature = Sign(sk, payload);
  ReceiptVerifier verifier(key);
  std::vector<double> verify;
  for (int i = 0; i < 20000; ++i) {
    const auto t = Clock::now();
    if (!verifier.Verify(payload, signature)) return 1;
    verify.push_back(Micros(Clock::now() - t));
  }
  Report("receipt check", verify);

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mageborn-purchase-bench";
  // Clears what an interrupted run left behind, so the SQLite database starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    ServiceConfig c;
    // An empty first argument also selects SQLite, which lets a delivery count be given alone: ""
    // 2000.
    c.databaseUrl = argc > 1 && std::string(argv[1]).size() > 0 ? argv[1] : "sqlite://" + (dir / "bench.db").string();
    c.passwordHashStrength = PasswordHashStrength::Minimum;
    c.accountRate = c.addressRate = 0;
    c.storePublicKey = key;
    // One product with two grants: 1000 added to BlueStone in Goods, and 1 added within the
    // comma-separated gem_1000 text in IAPHistory. Both rows are created below with zeros.
    ProductConfig gems{"gem_1000", 0, PurchasePeriod::AllTime, {}};
    PurchaseGrant stones;
    stones.table = "Goods", stones.column = "BlueStone", stones.amount = 1000, stones.itemType = 1;
    PurchaseGrant count;
    count.table = "IAPHistory", count.column = "gem_1000", count.separator = ',', count.field = 1, count.amount = 1;
    gems.grants = {stones, count};
    c.products = {gems};
    // The service lives in this block, so it is destroyed before the directory with its database
    // is removed.
    auto service = GameService::Create(c);
    // The clock value keeps runs against the same database from sharing an account.
    const std::string id = "bench-" + std::to_string(Clock::now().time_since_epoch().count());
    const std::string login = json{{"customId", id}, {"password", "x"}}.dump();
    service->Handle({"POST", "/v1/accounts/signup", "", login, "", "local"});
    // Login follows signup with the same body; its token authorises the later calls, and its
    // inDate ties each receipt to this account.
    const json session = json::parse(service->Handle({"POST", "/v1/accounts/login", "", login, "", "local"}).body);
    const std::string token = session["accessToken"], account = session["inDate"];
    service->Handle({"POST", "/v1/tables/Goods", "", R"({"columns":{"BlueStone":0}})", token, "local"});
    service->Handle({"POST", "/v1/tables/IAPHistory", "", R"({"columns":{"gem_1000":"0,0"}})", token, "local"});
    const int n = argc > 2 ? std::atoi(argv[2]) : 500;
    std::vector<double> deliver;
    for (int i = 0; i < n; ++i) {
      // Each pass has its own transactionId (T0, T1, ...), so it is a new purchase. Building and
      // signing the receipt stay outside the timed span.
      const std::string p = json{
          {"productId", "gem_1000"},
          {"transactionId", "T" + std::to_string(i)},
          {"account", account},
          {"purchaseTime",
           1798113600000}}.dump();
      const std::string body = json{{"receipt", {{"payload", p}, {"signature", Sign(sk, p)}}}}.dump();
      const auto t = Clock::now();
      const ApiResponse r = service->Handle({"POST", "/v1/purchases", "", body, token, "local"});
      deliver.push_back(Micros(Clock::now() - t));
      if (r.status != 200) {
        std::fprintf(stderr, "delivery %d: %d %s\n", i, r.status, r.body.c_str());
        return 1;
      }
    }
    Report(argc > 1 && std::string(argv[1]).size() > 0 ? "delivery (given database)" : "delivery (SQLite, durable)",
           deliver);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
