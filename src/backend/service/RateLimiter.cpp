/*
 * Tells callers per key whether to go on now or how many whole seconds to wait. Take spends a
 * token in the same step, while Blocked only looks, so an event counts only once Add records it.
 * Callers supply the time, and each object's mutex guards its map.
 */
#include "backend/service/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace mageborn::backend {

int RateLimiter::Take(const std::string& key, std::int64_t nowMs) {
  if (rate_ <= 0) return 0;  // no limit configured
  std::lock_guard lock(mutex_);
  if (nowMs - lastSweep_ > 60000) {
    std::erase_if(buckets_, [&](const auto& kv) { return nowMs - kv.second.last > 60000; });
    lastSweep_ = nowMs;
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
  Bucket& b = it->second;
  if (!fresh) {
    b.tokens = std::min(burst_, b.tokens + rate_ * static_cast<double>(nowMs - b.last) / 1000.0);
    b.last = nowMs;
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return 0;
  }
  // Rounded up so the token is there after the wait: with 0.25 tokens at rate 0.5, 0.75 / 0.5 =
  // 1.5 gives 2 seconds.
  return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / rate_)));
}

void EventWindow::Trim(std::deque<std::int64_t>& events, std::int64_t nowMs) const {
  while (!events.empty() && events.front() <= nowMs - windowMs_) events.pop_front();
}

int EventWindow::Blocked(const std::string& key, std::int64_t nowMs) {
  if (limit_ <= 0) return 0;  // no limit configured
  std::lock_guard lock(mutex_);
  auto it = events_.find(key);
  if (it == events_.end()) return 0;
  Trim(it->second, nowMs);
  if (static_cast<int>(it->second.size()) < limit_) return 0;
  // The event that must leave is the limit-th from the newest: with limit 3 and 5 events it is
  // index 2, after which two remain.
  std::int64_t freeAt = it->second[it->second.size() - static_cast<size_t>(limit_)] + windowMs_;
  // Adding 999 rounds up to whole seconds, so 1 ms left gives 1.
  return std::max<int>(1, static_cast<int>((freeAt - nowMs + 999) / 1000));
}

void EventWindow::Add(const std::string& key, std::int64_t nowMs) {
  if (limit_ <= 0) return;
  std::lock_guard lock(mutex_);
  // Keys whose events all left the window are dropped now and then, so a flood of made-up
  // names does not grow the map for good.
  if (nowMs - lastSweep_ > windowMs_) {
    std::erase_if(events_, [&](const auto& kv) { return kv.second.empty() || kv.second.back() <= nowMs - windowMs_; });
    lastSweep_ = nowMs;
  }
  auto& events = events_[key];
  Trim(events, nowMs);
  events.push_back(nowMs);
}

void EventWindow::Clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  events_.erase(key);
}

}  // namespace mageborn::backend
