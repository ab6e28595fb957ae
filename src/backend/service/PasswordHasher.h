#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/service/ServiceConfig.h"

namespace mageborn::backend {

// Argon2id hashes on a few threads of their own. Each hash holds tens of MiB for a while, so
// how many run at once is capped (about one per core) and so is the queue in front of them: a
// caller that finds the queue full is told at once instead of piling up memory and threads.
class PasswordHasher {
 public:
  // threads 0: one per core; queue 0: four per thread, at most 32.
  PasswordHasher(PasswordHashStrength strength, int threads, int queue);
  ~PasswordHasher();
  PasswordHasher(const PasswordHasher&) = delete;
  PasswordHasher& operator=(const PasswordHasher&) = delete;

  // nullopt when the queue is full. Throws when hashing itself fails.
  std::optional<std::string> Hash(const std::string& password);
  // nullopt when the queue is full; otherwise whether the password matches.
  std::optional<bool> Verify(const std::string& hash, const std::string& password);

 private:
  // Runs job on a hashing thread and waits for it; false when it was not queued.
  bool Run(const std::function<void()>& job);
  void Work();

  PasswordHashStrength strength_;
  std::size_t queueLimit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mageborn::backend
