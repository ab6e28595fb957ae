/*
 * Runs the engine's frame loop and its teardown. Each frame goes clock, module begin hooks,
 * pending starts, fixed steps, updates, rendering, then the end-of-frame calls. Modules are called
 * in the order they were added and receive this engine by reference.
 */
#include "engine/core/Engine.h"

namespace mageborn::engine {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      preferences_(std::make_unique<Preferences>(options_.preferencesFile)),
      resources_(options_.assetRoots),
      scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
  // Scenes go first: their components may still reach modules and preferences on the way out.
  scenes_->Shutdown();
  // Destroyed by hand because modules_.clear() below would otherwise run while the scene manager
  // still exists.
  scenes_.reset();
  modules_.clear();
}

void Engine::Frame(double unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  for (auto& m : modules_) m->OnBeginFrame(*this);
  scenes_->RunPendingStarts();
  const int steps = time_.ConsumeFixedSteps(options_.maxFixedStepsPerFrame);
  for (int i = 0; i < steps; ++i) {
    // Raised only around RunFixedUpdate, so Update and the render hooks see it lowered.
    time_.SetInFixedStep(true);
    scenes_->RunFixedUpdate();
    time_.SetInFixedStep(false);
  }
  scenes_->RunUpdate();
  scenes_->RunLateUpdate();
  for (auto& m : modules_) m->OnRender(*this);
  scenes_->RunEndOfFrame();
  for (auto& m : modules_) m->OnEndFrame(*this);
  scenes_->EndFrame();
}

void Engine::StepFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) {
    input_.BeginFrame();
    Frame(dt);
  }
}

}  // namespace mageborn::engine
