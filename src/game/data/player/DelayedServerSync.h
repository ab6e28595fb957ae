#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Routine.h"

namespace mageborn {

// Writes that screens make in quick succession: each schedule cancels the pending write of the
// same key and starts a new wait, and the write then sends the value current at that moment.
// The waits run on the shared routine host so they outlive the screen that asked.
class DelayedServerSync {
 public:
  // Told whether it must finish before returning (the quit save) or may go through the queue.
  using Write = std::function<void(bool synchronous)>;

  static DelayedServerSync& Instance();

  void Schedule(const std::string& key, double delaySeconds, std::function<void()> write);
  void Schedule(const std::string& key, double delaySeconds, Write write);
  // The same, but a key rescheduled without pause is still written `maxWaitSeconds` after its
  // first pending change (a counter raised every second would otherwise never be written).
  void Schedule(const std::string& key, double delaySeconds, double maxWaitSeconds, std::function<void()> write);
  // Drops a pending write: a caller that sends the same values itself right now.
  void Cancel(const std::string& key);
  bool IsPending(const std::string& key) const;
  size_t PendingCount() const { return pending_.size(); }
  // Runs every pending write at once: whatever paid for a change must not reach the server
  // without the change (screens closing, scene changes, pause, quit).
  void FlushAll(bool synchronous = false);
  void CancelAll();

 private:
  struct Pending {
    engine::RoutineHandle handle;
    Write write;
    double firstAt = 0;  // game time of the first change this write waits for
  };
  static engine::Routine WaitThenWrite(DelayedServerSync* self, std::string key, double delaySeconds,
                                       unsigned long long generation);
  void Fire(const std::string& key, unsigned long long generation, bool synchronous, bool fromWait);

  std::unordered_map<std::string, Pending> pending_;
  std::unordered_map<std::string, unsigned long long> generations_;
};

}  // namespace mageborn
