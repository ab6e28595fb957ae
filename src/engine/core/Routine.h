#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace mageborn::engine {

class RoutineScheduler;

// What a suspended routine waits for. The scheduler reads it from the innermost running routine.
enum class RoutineWait : uint8_t { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, FixedUpdate, Until };

struct RoutineChain;

// A routine is a C++20 coroutine driven by the engine's frame loop:
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
// A routine can await another routine; the inner one runs at once and the outer resumes when it
// ends. Destroying the owning Routine object (or stopping it through its handle) ends the whole
// chain at its current suspension point.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double remaining = 0;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> parent;
    RoutineChain* chain = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Shared by every coroutine of one started routine: which one runs innermost.
struct RoutineChain {
  Routine::Handle leaf;
  bool failed = false;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.remaining = seconds;
    p.until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once the scaled time has advanced by at least this much (on a later frame).
inline detail::WaitAwaiter Wait(double seconds) { return {RoutineWait::Seconds, seconds, {}}; }
inline detail::WaitAwaiter WaitUnscaled(double seconds) { return {RoutineWait::UnscaledSeconds, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
// After this frame has been rendered.
inline detail::WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {RoutineWait::FixedUpdate, 0, {}}; }
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {RoutineWait::Until, 0, std::move(predicate)};
}

// Names one started routine so it can be stopped. Default-constructed handles name nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace mageborn::engine
