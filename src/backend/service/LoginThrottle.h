#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "backend/service/RateLimiter.h"

namespace mageborn::backend {

class Store;

// Failed logins counted three ways: per account and address pair (the real guard), per address
// (one address guessing many accounts) and per account (a flood from many addresses, with a
// much higher limit, so a stranger can only slow the owner down, never lock them out). On a
// database several servers share the counts live in the store, otherwise in memory.
class LoginThrottle {
 public:
  struct Rule {
    int limit = 0;  // 0: not counted
    std::int64_t windowMs = 0;
  };
  // `shared` null keeps the counts in this process.
  LoginThrottle(Store* shared, Rule pair, Rule address, Rule account);

  // Seconds until a login of `account` from `address` may be tried; 0 when it may now.
  int Blocked(const std::string& account, const std::string& address, std::int64_t now);
  void Failed(const std::string& account, const std::string& address, std::int64_t now);
  // The owner got in from this address: its pair count starts over.
  void Succeeded(const std::string& account, const std::string& address);

 private:
  struct Counter {
    Rule rule;
    EventWindow memory;
    Counter(Rule r) : rule(r), memory(r.limit, r.windowMs) {}
  };
  static std::string PairKey(const std::string& account, const std::string& address);
  std::array<std::pair<Counter*, std::string>, 3> Keys(const std::string& account, const std::string& address);

  Store* store_;
  Counter pair_, address_, account_;
  std::int64_t longestWindowMs_;
  std::atomic<std::int64_t> lastSweep_{0};
};

}  // namespace mageborn::backend
