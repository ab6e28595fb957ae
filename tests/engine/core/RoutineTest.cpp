/*
 * Runs coroutines on components and checks the exact frame in which each one continues.
 * StartRoutine runs the body at once up to its first co_await, and the engine resumes it while
 * frames are stepped. Waits may follow scaled or unscaled time, the next frame, the end of the
 * frame, a condition or another routine. The later tests end routines early and check that none is
 * left running.
 */
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

using testing::EngineFixture;

class RoutineTest : public EngineFixture {
 protected:
  Component& Host() {
    GameObject& o = scene().CreateGameObject("host");
    return o.AddComponent<Component>();
  }
};

// Holds frames and time by reference across the wait, so both must outlive the routine.
Routine MarkAfter(double seconds, std::vector<uint64_t>& frames, const Time& time) {
  co_await Wait(seconds);
  frames.push_back(time.frameCount());
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFrameThatReachesTheTime) {
  // At 60 frames per second a one-second wait started on frame 0 ends on frame 60, not 61:
  // accumulated frame times must not drift past the boundary.
  struct Case {
    double seconds;
    uint64_t frame;
  };
  // A zero wait still costs one frame, the same as a wait of exactly one frame.
  for (Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{3.0, 180}}) {
    std::vector<uint64_t> frames;
    const uint64_t start = engine().time().frameCount();
    Host().StartRoutine(MarkAfter(c.seconds, frames, engine().time()));
    Step(200);
    ASSERT_EQ(frames.size(), 1u) << c.seconds;
    // Counted from start because the engine's frame count carries on from one case to the next.
    EXPECT_EQ(frames[0] - start, c.frame) << c.seconds;
  }
}

TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroButUnscaledDoesNot) {
  bool scaled = false, unscaled = false;
  auto& host = Host();
  // State comes in as a parameter, not a capture: the coroutine keeps its parameters, but captures
  // live in the lambda object, which is gone after this statement.
  host.StartRoutine([](bool& done) -> Routine {
    co_await Wait(0.1);
    done = true;
  }(scaled));
  host.StartRoutine([](bool& done) -> Routine {
    co_await WaitUnscaled(0.1);
    done = true;
  }(unscaled));
  engine().time().SetTimeScale(0);
  Step(30);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  engine().time().SetTimeScale(1);
  // The 0.1 s wait needs 6 frames, and the 30 frames at scale zero counted for nothing.
  Step(10);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndWaitUntil) {
  std::vector<std::string> log;
  int counter = 0;
  auto& host = Host();
  host.StartRoutine([](std::vector<std::string>& log, int& counter) -> Routine {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("next");
    co_await EndOfFrame();
    log.push_back("eof");
    co_await WaitUntil([&counter] { return counter >= 3; });
    log.push_back("until");
  }(log, counter));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Step();
  // One step covers both waits: the routine resumes for the new frame, then again at that frame's
  // end.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "next", "eof"}));
  counter = 3;
  Step();
  EXPECT_EQ(log.back(), "until");
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner-begin");
  co_await NextFrame();
  log.push_back("inner-end");
}

TEST_F(RoutineTest, AwaitingAChildRunsItAndResumesAfterIt) {
  std::vector<std::string> log;
  Host().StartRoutine([](std::vector<std::string>& log) -> Routine {
    co_await Inner(log);
    log.push_back("outer");
  }(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner-begin"}));
  Step();
  // The outer routine continues in the same frame in which the inner one finishes, with no extra
  // frame between.
  EXPECT_EQ(log, (std::vector<std::string>{"inner-begin", "inner-end", "outer"}));
}

TEST_F(RoutineTest, StopByHandleDestructionAndDeactivationEndRoutines) {
  int ticks = 0;
  auto ticker = [](int& ticks) -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  };
  GameObject& o = scene().CreateGameObject("host");
  auto& c = o.AddComponent<Component>();

  RoutineHandle h = c.StartRoutine(ticker(ticks));
  Step(2);
  // One tick inside StartRoutine and one in each of the two frames.
  EXPECT_EQ(ticks, 3);
  c.StopRoutine(h);
  Step(2);
  EXPECT_EQ(ticks, 3);

  c.StartRoutine(ticker(ticks));
  o.SetActive(false);
  Step(2);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(c.StartRoutine(ticker(ticks)));  // refused on an inactive object
  EXPECT_EQ(ticks, 4);

  // Reactivating doesn't revive the routine that deactivation ended, so only the one started next
  // adds to the count.
  o.SetActive(true);
  c.StartRoutine(ticker(ticks));
  scene().Destroy(o);
  Step(3);
  EXPECT_EQ(ticks, 6);  // ran once at start and once in the frame of the destroy
  EXPECT_EQ(engine().scenes().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndAThrowingRoutineEnds) {
  auto& c = Host();
  int after = 0;
  c.StartRoutine([](Component& self, int& after) -> Routine {
    co_await NextFrame();
    // Stops the routine that is making the call. Its body runs on to the next co_await and is not
    // resumed from there, so after stays 0.
    self.StopAllRoutines();
    co_await NextFrame();
    ++after;
  }(c, after));
  c.StartRoutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  Step(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine().scenes().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace mageborn::engine
