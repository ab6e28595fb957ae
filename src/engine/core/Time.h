#pragma once

#include <cstdint>

namespace mageborn::engine {

// Frame clock. The engine advances it; game code only reads it. In headless runs every frame
// has the same length, so a scenario is repeatable.
class Time {
 public:
  float deltaTime() const { return static_cast<float>(unscaledDelta_ * timeScale_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDelta_); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  uint64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return static_cast<float>(timeScale_); }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds > 1e-4f ? seconds : 1e-4f; }

  // 0 or less means "as fast as the display allows".
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Engine side.
  void BeginFrame(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    time_ += unscaledDelta * timeScale_;
    ++frame_;
  }
  // How many fixed steps this frame owes, kept to a bound so a long stall cannot snowball.
  int ConsumeFixedSteps(int maxSteps) {
    fixedAccumulator_ += unscaledDelta_ * timeScale_;
    int steps = 0;
    // A tiny tolerance so that a frame of exactly one step is not postponed by rounding.
    while (fixedAccumulator_ + 1e-9 >= fixedDelta_ && steps < maxSteps) {
      fixedAccumulator_ -= fixedDelta_;
      ++steps;
    }
    if (steps == maxSteps && fixedAccumulator_ > fixedDelta_) fixedAccumulator_ = 0;
    return steps;
  }
  void SetInFixedStep(bool value) {
    inFixedStep_ = value;
    if (value) fixedTime_ += fixedDelta_;
  }

 private:
  double unscaledDelta_ = 0;
  double unscaledTime_ = 0;
  double time_ = 0;
  double fixedTime_ = 0;
  double fixedDelta_ = 1.0 / 60.0;
  double fixedAccumulator_ = 0;
  double timeScale_ = 1;
  uint64_t frame_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace mageborn::engine
