#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace mageborn::engine {

class Component;
class Time;

// Runs every started routine at its wait point. Each routine has an owning component; the owner's
// destruction or deactivation stops all of its routines.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. A routine that ends there gets no handle.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningCount() const;

  // Frame phases, called by the engine.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    RoutineChain chain;
    uint64_t suspendedTick = 0;  // phase tick of the last suspension
    uint64_t suspendedFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  enum class Phase { Fixed, Frame, EndOfFrame };

  void Resume(Entry& entry);
  bool Ready(Entry& entry, Phase phase, uint64_t phaseTick);
  void RunPhase(Phase phase);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
  uint64_t tick_ = 0;
  int phaseDepth_ = 0;
};

}  // namespace mageborn::engine
