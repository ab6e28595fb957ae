/*
 * Runs password hashing and checking on a fixed set of worker threads fed by a bounded queue. Hash
 * and Verify wrap the library call in a job, and Run queues it and blocks the caller until a
 * worker has finished it. The mutex guards the queue and the stop flag, while the hashing itself
 * runs outside it.
 */
#include "backend/service/PasswordHasher.h"

#include <sodium.h>

#include <algorithm>
#include <exception>
#include <future>
#include <stdexcept>

namespace mageborn::backend {

PasswordHasher::PasswordHasher(PasswordHashStrength strength, int threads, int queue) : strength_(strength) {
  int n = threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  // By default 4 threads allow 16 waiting jobs, and 8 or more allow 32.
  queueLimit_ = static_cast<std::size_t>(queue > 0 ? queue : std::min(32, 4 * n));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
}

PasswordHasher::~PasswordHasher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void PasswordHasher::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Reached with an empty queue only when stopping, so jobs already queued still run and their
      // callers get an answer.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

bool PasswordHasher::Run(const std::function<void()>& job) {
  std::promise<void> done;
  auto finished = done.get_future();
  {
    std::lock_guard lock(mutex_);
    // Counts waiting jobs only; those being hashed have already left the queue.
    if (jobs_.size() >= queueLimit_) return false;
    // The job refers to this call's locals, so Run must not return before the result is in.
    jobs_.emplace_back([&] {
      try {
        job();
        done.set_value();
      } catch (...) {
        done.set_exception(std::current_exception());
      }
    });
  }
  wake_.notify_one();
  // Rethrows in the caller whatever the job threw on the worker.
  finished.get();
  return true;
}

std::optional<std::string> PasswordHasher::Hash(const std::string& password) {
  bool minimum = strength_ == PasswordHashStrength::Minimum;
  char out[crypto_pwhash_STRBYTES];
  bool ok = false;
  if (!Run([&] {
        ok = crypto_pwhash_str_alg(out, password.data(), password.size(),
                                   minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                   crypto_pwhash_ALG_ARGON2ID13) == 0;
      })) {
    return std::nullopt;
  }
  if (!ok) throw std::runtime_error("password hashing failed");
  return std::string(out);
}

std::optional<bool> PasswordHasher::Verify(const std::string& hash, const std::string& password) {
  bool match = false;
  // A hash string the library cannot parse also returns non-zero, so it reads as no match.
  if (!Run([&] { match = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0; })) {
    return std::nullopt;
  }
  return match;
}

}  // namespace mageborn::backend
