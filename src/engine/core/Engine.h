#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reactive/Signal.h"

namespace mageborn::engine {

class Engine;

// A part of the engine that lives outside the core (rendering, audio) and hooks into the frame.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnBeginFrame(Engine&) {}
  // Between LateUpdate and the end-of-frame routines.
  virtual void OnRender(Engine&) {}
  virtual void OnEndFrame(Engine&) {}
};

struct EngineOptions {
  uint64_t seed = 0x6d616765626f726eULL;
  std::filesystem::path preferencesFile = Preferences::DefaultPath();
  std::vector<std::filesystem::path> assetRoots;
  bool headless = true;
  int maxFixedStepsPerFrame = 8;
};

// Owns the core services and runs one frame at a time. The window layer feeds it real time;
// tests and headless runs feed it fixed steps.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Preferences& preferences() { return *preferences_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return *scenes_; }
  bool headless() const { return options_.headless; }
  // The run's seed, for a stream of its own that must not shift the shared one's draws.
  uint64_t seed() const { return options_.seed; }

  // One whole frame: fixed steps, Update, routines, LateUpdate, render, end of frame.
  // Input for the frame must already be in (Input::BeginFrame, then its events).
  void Frame(double unscaledDelta);
  // Headless convenience: n frames of dt each, with fresh input frames.
  void StepFrames(int frames, double dt = 1.0 / 60.0);

  template <typename T, typename... Args>
  T& AddModule(Args&&... args) {
    auto m = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *m;
    modules_.push_back(std::move(m));
    return ref;
  }
  template <typename T>
  T* module() const {
    for (auto& m : modules_) {
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    }
    return nullptr;
  }

  // Application lifecycle.
  // The exit code is what the application returns; a quit because the game could not go on
  // passes a non-zero one. The first non-zero code given is kept, whatever quits after it.
  void Quit(int exitCode = 0) {
    quitRequested_ = true;
    if (exitCode_ == 0) exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  void NotifyPause(bool paused) { applicationPaused.Emit(paused); }
  Signal<bool> applicationPaused;
  Signal<> applicationQuitting;

 private:
  EngineOptions options_;
  Time time_;
  Random random_;
  Input input_;
  std::unique_ptr<Preferences> preferences_;
  Resources resources_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::unique_ptr<SceneManager> scenes_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace mageborn::engine
