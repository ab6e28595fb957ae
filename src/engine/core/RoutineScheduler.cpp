/*
 * Drives started coroutines through three phases: fixed step, frame and end of frame. Start puts a
 * routine in an entry and resumes it up to its first wait; RunPhase then asks Ready about the
 * innermost coroutine of an entry and calls Resume when its wait is over. Stopping only marks an
 * entry, and Compact frees it once phaseDepth_ is back at zero, so neither the entry list nor a
 * running coroutine frame vanishes under a caller.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace mageborn::engine {

namespace {
// Accumulated frame times carry rounding; a wait of exactly n frames must end on frame n.
constexpr double kWaitEpsilon = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->root) e->root.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.valid() || routine.done()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++nextId_;
  entry->owner = owner;
  entry->root = routine.release();
  // The coroutines keep a raw pointer to this chain, which stays valid while entries_ grows
  // because the Entry lives on the heap.
  entry->root.promise().chain = &entry->chain;
  entry->chain.leaf = entry->root;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  if (e.stopped || e.root.done() || e.chain.failed) {
    e.stopped = true;
    if (phaseDepth_ == 0) Compact();
    return {};
  }
  return RoutineHandle{e.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id == handle.id) e->stopped = true;
  }
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->owner == owner && !e->stopped) {
      e->stopped = true;
      any = true;
    }
  }
  if (any && phaseDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_) {
    if (e->id == handle.id) return !e->stopped && !e->root.done();
  }
  return false;
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && !e->root.done(); }));
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  ++phaseDepth_;
  Routine::Handle leaf = entry.chain.leaf;
  leaf.promise().wait = RoutineWait::None;
  leaf.resume();
  --phaseDepth_;
  entry.running = false;
  // With phase tick 5 the suspension gets 6, so a routine that waits for the same phase again
  // fails 6 < 5 and resumes only when that phase next runs.
  entry.suspendedTick = ++tick_;
  entry.suspendedFrame = time_.frameCount();
  if (entry.root.done() || entry.chain.failed) entry.stopped = true;
}

bool RoutineScheduler::Ready(Entry& entry, Phase phase, uint64_t phaseTick) {
  auto& p = entry.chain.leaf.promise();
  switch (p.wait) {
    case RoutineWait::FixedUpdate:
      return phase == Phase::Fixed && entry.suspendedTick < phaseTick;
    case RoutineWait::EndOfFrame:
      return phase == Phase::EndOfFrame && entry.suspendedTick < phaseTick;
    case RoutineWait::None:
    case RoutineWait::NextFrame:
      return phase == Phase::Frame && entry.suspendedFrame < time_.frameCount();
    case RoutineWait::Seconds:
    case RoutineWait::UnscaledSeconds:
      if (phase != Phase::Frame || entry.suspendedFrame >= time_.frameCount()) return false;
      // The countdown is kept in the promise: a 0.5 s wait at 0.25 s a frame leaves 0.25, then 0,
      // and ends on the second frame after the suspension.
      p.remaining -= p.wait == RoutineWait::Seconds ? time_.deltaTime() : time_.unscaledDeltaTime();
      return p.remaining <= kWaitEpsilon;
    case RoutineWait::Until:
      if (phase != Phase::Frame || entry.suspendedFrame >= time_.frameCount()) return false;
      return !p.until || p.until();
  }
  return false;
}

void RoutineScheduler::RunPhase(Phase phase) {
  const uint64_t phaseTick = ++tick_;
  ++phaseDepth_;
  // Routines started during this phase are appended and judged by their own suspension tick.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running) continue;
    // The Until predicate runs inside Ready and may stop this very entry, hence the second look at
    // stopped.
    if (Ready(e, phase, phaseTick) && !e.stopped) Resume(e);
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() { RunPhase(Phase::Fixed); }
void RoutineScheduler::ResumeFrame() { RunPhase(Phase::Frame); }
void RoutineScheduler::ResumeEndOfFrame() { RunPhase(Phase::EndOfFrame); }

void RoutineScheduler::Compact() {
  // Destroying a frame can run destructors that stop more routines; collect first, then destroy.
  std::vector<Routine::Handle> doomed;
  std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
    if (!e->stopped || e->running) return false;
    doomed.push_back(e->root);
    return true;
  });
  // Raised so that a Stop called from a destructor only marks its entry; that entry goes in a
  // later Compact.
  ++phaseDepth_;
  for (auto h : doomed) h.destroy();
  --phaseDepth_;
}

}  // namespace mageborn::engine
