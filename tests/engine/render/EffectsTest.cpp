/*
 * These tests step the engine frame by frame and check particle counts and fade levels at chosen
 * moments. Particles are judged by their live count and by the null renderer's draw calls, which
 * lag a frame behind. Fades are awaited by a routine in FadeDriver, which logs the alpha it sees
 * each time it resumes.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFader.h"
#include "engine/render/SdlRenderer.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

class Effects : public testing::EngineFixture {
 protected:
  Effects() : render(engine().AddModule<RenderModule>(engine(), CreateNullRenderer())) {
    scene().CreateGameObject("Camera").AddComponent<Camera2D>();
  }
  RenderModule& render;
};

TEST_F(Effects, ParticlesArePooledAndDieOnTime) {
  ParticleSettings s;
  // With no steady rate, the particles come from Emit alone and the count is exact.
  s.rate = 0;
  s.maxParticles = 8;
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  auto& burst = scene().CreateGameObject("Burst").AddComponent<ParticleSystem>(s);
  burst.Emit(20);
  EXPECT_EQ(burst.aliveCount(), 8);  // the pool is the bound
  Step(1);
  EXPECT_EQ(render.renderer().lastFrameStats().drawCalls, 0);  // counted next frame
  Step(1);
  EXPECT_EQ(render.renderer().lastFrameStats().drawCalls, 8);
  Step(30);
  EXPECT_EQ(burst.aliveCount(), 0);
  burst.Stop();
  EXPECT_FALSE(burst.isAlive());

  // A timed emitter stops by itself and keeps a steady rate meanwhile.
  s.rate = 60;
  s.maxParticles = 500;
  s.looping = false;
  s.duration = 1.0f;
  s.lifetimeMin = s.lifetimeMax = 3.0f;
  auto& stream = scene().CreateGameObject("Stream").AddComponent<ParticleSystem>(s);
  Step(90);
  EXPECT_FALSE(stream.isPlaying());
  // At 60 a second for 1 second about 60 are emitted. The 3 second lifetime outlasts the 90 steps
  // and the pool of 500 is never full, so none are lost; the margin of 2 allows for rounding at
  // either end.
  EXPECT_NEAR(stream.aliveCount(), 60, 2);
}

class FadeDriver : public Component {
 public:
  FadeDriver(ScreenFader& fader, std::vector<std::string>& log) : fader_(fader), log_(log) {}

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    // The routine is suspended until the fade ends, so the next line logs the final alpha, not one
    // on the way.
    co_await fader_.FadeOut(0.5f);
    log_.push_back("dark " + std::to_string(fader_.alpha()));
    co_await fader_.FadeIn(0.5f);
    log_.push_back("clear " + std::to_string(fader_.alpha()));
  }
  ScreenFader& fader_;
  std::vector<std::string>& log_;
};

TEST_F(Effects, FaderRunsFromRoutinesOnUnscaledTime) {
  auto& fader = scene().CreateGameObject("Fader").AddComponent<ScreenFader>();
  scene().CreateGameObject("Driver").AddComponent<FadeDriver>(fader, log);
  engine().time().SetTimeScale(0);  // paused: fades still run
  Step(16);
  EXPECT_NEAR(fader.alpha(), 0.5f, 0.05f);
  Step(16);
  // The second fade has begun by now but must not have finished. The text compares alpha to six
  // decimals, so the fade has to end on full darkness.
  EXPECT_EQ(log, std::vector<std::string>{"dark 1.000000"});
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"dark 1.000000", "clear 0.000000"}));

  fader.Flash(Color::White(), 0.25f);
  // A flash starts at full strength at once, before any step, and then decays. The time scale is
  // still 0, so it too must run on unscaled time.
  EXPECT_FLOAT_EQ(fader.flashAlpha(), 1.0f);
  Step(16);
  EXPECT_FLOAT_EQ(fader.flashAlpha(), 0.0f);
}

}  // namespace
}  // namespace mageborn::engine
