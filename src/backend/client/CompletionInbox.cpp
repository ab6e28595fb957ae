/*
 * Queues callbacks under a mutex and runs them in posting order on the thread that calls Drain.
 */
#include "backend/client/CompletionInbox.h"

#include <exception>

namespace mageborn::backend {

void CompletionInbox::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(fn));
}

std::size_t CompletionInbox::Drain(const ExceptionHandler& onException) {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping out the whole queue lets callbacks run unlocked, so one may call Post; its item
    // waits for the next Drain.
    batch.swap(items_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      if (onException) onException(e.what());
    } catch (...) {
      if (onException) onException("unknown exception");
    }
  }
  return batch.size();
}

std::size_t CompletionInbox::Size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace mageborn::backend
