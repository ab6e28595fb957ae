/*
 * Passes control between nested coroutines and keeps chain->leaf on the innermost one, the frame
 * the scheduler resumes. Awaiting moves leaf down to the child, finishing moves it back to the
 * parent, and an exception marks the chain failed so that no parent resumes.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace mageborn::engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A failed routine takes its callers down with it instead of resuming them.
  if (p.parent && (p.chain == nullptr || !p.chain->failed)) {
    if (p.chain != nullptr) p.chain->leaf = p.parent;
    return p.parent;
  }
  // Gives control back to whoever called resume() on the chain.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine failed: {}", e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
  if (chain != nullptr) chain->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& parent = awaiting.promise();
  auto& child = handle_.promise();
  child.parent = awaiting;
  child.chain = parent.chain;
  parent.wait = RoutineWait::None;
  if (parent.chain != nullptr) parent.chain->leaf = handle_;
  return handle_;
}

}  // namespace mageborn::engine
