#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/service/PlayerRows.h"

namespace mageborn::backend {

// Checks a submitted score against the player's own stored rows: the reason to refuse it, or
// nothing to take it.
using ScoreCheck = std::function<std::optional<std::string>(const PlayerRows& rows, double score)>;

struct RankingConfig {
  std::string id, table, scoreColumn;
  // Empty: any score is taken (rankings defined at run time have none).
  ScoreCheck check = {};
};

// One change a purchase makes to the buyer's rows (the row of `table` the player owns). A
// number column gets `amount` added; a packed text column (fields joined by `separator`) gets
// field `field` raised by `amount`, or set to `value` when `set`.
struct PurchaseGrant {
  std::string table, column;
  char separator = 0;  // 0: the whole column is a number
  int field = 0;
  bool set = false;
  double amount = 0;
  std::string value;
  // Told back to the buyer as {"itemType","amount"} so it can add the same locally; below 0
  // for bookkeeping the buyer does not add (the purchase count).
  std::int64_t itemType = -1;
};

// How often a product may be delivered to one account within a period of the game's calendar
// (days start at `purchaseDayOffsetMinutes` past UTC midnight, weeks on Monday).
enum class PurchasePeriod { Day, Week, Month, AllTime };

struct ProductConfig {
  std::string id;
  int limit = 0;  // 0: no limit
  PurchasePeriod period = PurchasePeriod::AllTime;
  std::vector<PurchaseGrant> grants;
};

enum class PasswordHashStrength { Interactive, Minimum };

struct ServiceConfig {
  std::string databaseUrl = "sqlite://mageborn.db";
  // Empty: every admin route is refused. Never logged.
  std::string adminToken;
  // Added to the handling of every request; emulates a network round trip in benchmarks.
  int delayMilliseconds = 0;
  // Requests per second per account (burst twice that) and per peer address; 0 = no limit.
  double accountRate = 50;
  double addressRate = 500;
  // Failed logins: per account and address pair and per address within the window; per
  // account (from anywhere) a much higher count per longer window, which only slows a flood.
  // On a database several servers share the counts live in the store.
  int failedLoginsPerAccountAddress = 5;
  int failedLoginsPerAddress = 20;
  int failedLoginWindowSeconds = 300;
  int failedLoginsPerAccount = 100;
  int failedLoginAccountWindowSeconds = 3600;
  std::int64_t accessTokenSeconds = 24 * 3600;
  std::int64_t refreshTokenSeconds = 30 * 24 * 3600;
  std::vector<RankingConfig> rankings;
  std::vector<std::string> badWords;  // matched as substrings, ignoring ASCII case
  std::string chatAddress = "127.0.0.1";
  int chatPort = 0;
  int chatPollMilliseconds = 100;
  int chatMaxLength = 200;
  int chatHistory = 50;
  PasswordHashStrength passwordHashStrength = PasswordHashStrength::Interactive;
  // Hashes running at once (0: one per core) and waiting (0: four per thread, at most 32);
  // beyond that a sign-up or login answers 503 with Retry-After.
  int passwordHashThreads = 0;
  int passwordHashQueue = 0;
  // Sign-ups per peer address in the window (each costs a hash).
  int signUpsPerAddress = 20;
  int signUpWindowSeconds = 300;
  // The store's Ed25519 public key (32 bytes); receipts signed by its secret key are delivered.
  // Empty: every purchase is refused.
  std::string storePublicKey;
  std::vector<ProductConfig> products;
  int purchaseDayOffsetMinutes = 9 * 60;
  // Milliseconds since the epoch; tests move time by hand.
  std::function<std::int64_t()> clock;
};

}  // namespace mageborn::backend
