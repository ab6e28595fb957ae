/*
 * Paces frames on a steady clock: BeginFrame marks the start that WaitForSlot measures from, so it
 * must come first in each frame.
 */
#include "engine/app/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace mageborn::engine {

double FrameLimiter::BeginFrame() {
  start_ = Clock::now();
  const double dt = std::min(0.25, std::chrono::duration<double>(start_ - last_).count());
  last_ = start_;
  return dt;
}

void FrameLimiter::WaitForSlot(int targetFps) const {
  if (targetFps <= 0) return;
  const auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  const auto until = start_ + slot;
  // Sleeping may overrun, so it stops 2 ms early: at 60 fps it wakes near 14.7 ms and yields until
  // 16.7.
  const auto coarse = until - std::chrono::milliseconds(2);
  if (Clock::now() < coarse) std::this_thread::sleep_until(coarse);
  while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace mageborn::engine
