#pragma once

#include <chrono>

namespace mageborn::engine {

// The windowed game's real-time frame loop: each frame's step is the time since the last one
// began, and the frame then waits out the rest of its slot of the target rate. No vsync: the
// software renderer presents as soon as a frame is drawn, so this wait alone sets the pace.
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts a frame now; returns its step in seconds. A stall (a dragged window, a breakpoint)
  // counts as a quarter second at most.
  double BeginFrame();
  // Sleeps away the rest of the frame's slot; a short spin keeps the last millisecond exact.
  // Nothing when targetFps is 0 or less (as fast as possible).
  void WaitForSlot(int targetFps) const;

  Clock::time_point frameStart() const { return start_; }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
};

}  // namespace mageborn::engine
