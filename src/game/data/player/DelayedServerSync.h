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
  static DelayedServerSync& Instance();

  void Schedule(const std::string& key, double delaySeconds, std::function<void()> write);
  bool IsPending(const std::string& key) const;
  // Runs every pending write at once (the quit save must not lose them).
  void FlushAll();
  void CancelAll();

 private:
  struct Pending {
    engine::RoutineHandle handle;
    std::function<void()> write;
  };
  static engine::Routine WaitThenWrite(DelayedServerSync* self, std::string key, double delaySeconds, unsigned long long generation);
  void Fire(const std::string& key, unsigned long long generation);

  std::unordered_map<std::string, Pending> pending_;
  std::unordered_map<std::string, unsigned long long> generations_;
};

}  // namespace mageborn
