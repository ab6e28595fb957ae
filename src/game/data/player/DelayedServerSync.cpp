#include "game/data/player/DelayedServerSync.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn {

DelayedServerSync& DelayedServerSync::Instance() {
  static DelayedServerSync instance;
  return instance;
}

engine::Routine DelayedServerSync::WaitThenWrite(DelayedServerSync* self, std::string key, double delaySeconds,
                                                 unsigned long long generation) {
  co_await engine::Wait(delaySeconds);
  self->Fire(key, generation, false, true);
}

void DelayedServerSync::Fire(const std::string& key, unsigned long long generation, bool synchronous, bool fromWait) {
  auto it = pending_.find(key);
  if (it == pending_.end() || generations_[key] != generation) return;
  Write write = std::move(it->second.write);
  // A flush runs outside the wait: stop it so it cannot fire a second time.
  // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
  if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull(); !fromWait && host != nullptr && it->second.handle) {
    host->StopRoutine(it->second.handle);
  }
  pending_.erase(it);
  if (write) write(synchronous);
}

void DelayedServerSync::Schedule(const std::string& key, double delaySeconds, std::function<void()> write) {
  Schedule(key, delaySeconds, Write([write = std::move(write)](bool) {
             if (write) write();
           }));
}

void DelayedServerSync::Schedule(const std::string& key, double delaySeconds, Write write) {
  // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
  RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
  if (auto it = pending_.find(key); it != pending_.end()) {
    if (host != nullptr) host->StopRoutine(it->second.handle);
    pending_.erase(it);
  }
  if (host == nullptr) {
    engine::Log::Warning("No routine host for the delayed write of {}; writing now", key);
    if (write) write(false);
    return;
  }
  const unsigned long long generation = ++generations_[key];
  pending_[key] = Pending{{}, std::move(write), host->engine().time().time()};
  pending_[key].handle = host->StartRoutine(WaitThenWrite(this, key, delaySeconds, generation));
}

void DelayedServerSync::Schedule(const std::string& key, double delaySeconds, double maxWaitSeconds,
                                 std::function<void()> write) {
  // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
  RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
  const double now = host != nullptr ? host->engine().time().time() : 0;
  double firstAt = now;
  if (auto it = pending_.find(key); it != pending_.end()) firstAt = it->second.firstAt;
  const double wait = std::max(0.0, std::min(delaySeconds, firstAt + maxWaitSeconds - now));
  Schedule(key, wait, Write([write = std::move(write)](bool) {
             if (write) write();
           }));
  if (auto it = pending_.find(key); it != pending_.end()) it->second.firstAt = firstAt;
}

void DelayedServerSync::Cancel(const std::string& key) {
  auto it = pending_.find(key);
  if (it == pending_.end()) return;
  // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
  if (RoutineExecuter* host = RoutineExecuter::InstanceOrNull(); host != nullptr) host->StopRoutine(it->second.handle);
  pending_.erase(it);
}

bool DelayedServerSync::IsPending(const std::string& key) const { return pending_.contains(key); }

void DelayedServerSync::FlushAll(bool synchronous) {
  std::vector<std::string> keys;
  for (const auto& [key, p] : pending_) keys.push_back(key);
  for (const auto& key : keys) Fire(key, generations_[key], synchronous, false);
}

void DelayedServerSync::CancelAll() {
  // Null: the tables also run without the game's routine host (tools, table tests); then it goes out at once.
  RoutineExecuter* host = RoutineExecuter::InstanceOrNull();
  for (auto& [key, p] : pending_) {
    if (host != nullptr) host->StopRoutine(p.handle);
  }
  pending_.clear();
}

}  // namespace mageborn
