#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace mageborn::backend {

// Finished work waiting for the main thread. Workers Post, the main thread Drains during its
// per-frame poll, so game callbacks never run on a worker.
class CompletionInbox {
 public:
  using ExceptionHandler = std::function<void(const std::string&)>;

  void Post(std::function<void()> fn);
  // Runs everything posted so far on the calling thread; a callback that throws is reported to
  // the handler and the rest still run. Returns how many ran.
  std::size_t Drain(const ExceptionHandler& onException);
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> items_;
};

}  // namespace mageborn::backend
