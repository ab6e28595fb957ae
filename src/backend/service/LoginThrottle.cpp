/*
 * Limits login attempts by counting failures under three keys, each with its own limit and window.
 * Blocked reports the longest wait any counter asks for, Failed adds one failure to the counters,
 * and Succeeded clears the pair count alone. Each method picks its backend by whether the store
 * pointer is null: in-memory windows or rows in the shared store. The caller passes the time in
 * milliseconds and is expected to ask Blocked before it tries a password.
 */
#include "backend/service/LoginThrottle.h"

#include <algorithm>
#include <array>
#include <utility>

#include "backend/store/Store.h"

namespace mageborn::backend {

LoginThrottle::LoginThrottle(Store* shared, Rule pair, Rule address, Rule account)
    : store_(shared),
      pair_(pair),
      address_(address),
      account_(account),
      longestWindowMs_(std::max({pair.windowMs, address.windowMs, account.windowMs})) {}

std::string LoginThrottle::PairKey(const std::string& account, const std::string& address) {
  // Ids hold no control characters, so the separator cannot be forged from either side.
  return "p" + account + "\x1f" + address;
}

std::array<std::pair<LoginThrottle::Counter*, std::string>, 3> LoginThrottle::Keys(const std::string& account,
                                                                                   const std::string& address) {
  // The prefixes p, ip and a keep the counters apart, since in the store their keys share one set
  // of failures.
  return {{{&pair_, PairKey(account, address)}, {&address_, "ip" + address}, {&account_, "a" + account}}};
}

int LoginThrottle::Blocked(const std::string& account, const std::string& address, std::int64_t now) {
  auto keys = Keys(account, address);
  std::int64_t freeAt = now;
  if (!store_) {
    int wait = 0;
    for (auto& [counter, key] : keys) wait = std::max(wait, counter->memory.Blocked(key, now));
    return wait;
  }
  store_->Read([&](SqlSession& s) {
    for (auto& [counter, key] : keys) {
      const Rule& r = counter->rule;
      if (r.limit <= 0) continue;
      // The limit-th newest failure decides: with limit 5 and window 60000, a fifth newest at
      // 10000 blocks until 70000.
      if (auto nth = store_->NthLatestLoginFailure(s, key, now - r.windowMs, r.limit)) {
        freeAt = std::max(freeAt, *nth + r.windowMs);
      }
    }
  });
  // Rounds up to whole seconds, so 1001 ms left gives 2 and a caller never retries too early.
  return freeAt > now ? std::max<int>(1, static_cast<int>((freeAt - now + 999) / 1000)) : 0;
}

void LoginThrottle::Failed(const std::string& account, const std::string& address, std::int64_t now) {
  auto keys = Keys(account, address);
  if (!store_) {
    for (auto& [counter, key] : keys) counter->memory.Add(key, now);
    return;
  }
  // Failures older than every window are swept now and then, not on every failure.
  bool sweep = now - lastSweep_.exchange(now) > 60000;
  store_->Write([&](SqlSession& s) {
    for (auto& [counter, key] : keys) {
      if (counter->rule.limit > 0) store_->AddLoginFailure(s, key, now);
    }
    // Cutting at the longest window keeps failures that a counter with a longer window still
    // needs.
    if (sweep) store_->DeleteLoginFailuresBefore(s, now - longestWindowMs_);
  });
}

void LoginThrottle::Succeeded(const std::string& account, const std::string& address) {
  std::string key = PairKey(account, address);
  if (!store_) return pair_.memory.Clear(key);
  store_->Write([&](SqlSession& s) { store_->ClearLoginFailures(s, key); });
}

}  // namespace mageborn::backend
