#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace mageborn::backend {

// Token buckets by key: `rate` tokens per second, at most `burst`. Thread-safe. Keys idle for a
// while are forgotten so the map does not grow with every address ever seen.
class RateLimiter {
 public:
  RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
  // 0 when allowed (and counted), otherwise the seconds to wait.
  int Take(const std::string& key, std::int64_t nowMs);

 private:
  struct Bucket {
    double tokens;
    std::int64_t last;
  };
  double rate_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::int64_t lastSweep_ = 0;
};

// Events in a sliding window by key: failed logins, sign-ups, chat lines. A limit of 0 refuses
// nothing.
class EventWindow {
 public:
  EventWindow(int limit, std::int64_t windowMs) : limit_(limit), windowMs_(windowMs) {}
  // Seconds until the key is under its limit again; 0 when it is now.
  int Blocked(const std::string& key, std::int64_t nowMs);
  void Add(const std::string& key, std::int64_t nowMs);
  void Clear(const std::string& key);

 private:
  void Trim(std::deque<std::int64_t>& events, std::int64_t nowMs) const;
  int limit_;
  std::int64_t windowMs_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> events_;
  std::int64_t lastSweep_ = 0;
};

}  // namespace mageborn::backend
