#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TempFolder.h"

namespace mageborn::engine::testing {

// A headless engine with its preferences in a fresh temporary folder.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : engine_(Options(dir_.path())) {}

  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.scenes().activeScene(); }
  void Step(int frames = 1) { engine_.StepFrames(frames); }
  const std::filesystem::path& dir() const { return dir_.path(); }

 protected:
  // Lifecycle journal; declared before the engine so components writing into it during the
  // engine's shutdown still find it.
  std::vector<std::string> log;

 private:
  static EngineOptions Options(const std::filesystem::path& dir) {
    EngineOptions o;
    o.preferencesFile = dir / "preferences.json";
    o.seed = 42;
    return o;
  }

  // Declared before the engine: the engine saves its preferences into it as it shuts down.
  mageborn::testing::TempFolder dir_;
  Engine engine_;
};

// Writes every lifecycle call into a shared journal, so tests can check order.
class Journal : public Component {
 public:
  Journal(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

 protected:
  void Awake() override { log_.push_back(name_ + ".Awake"); }
  void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
  void Start() override { log_.push_back(name_ + ".Start"); }
  void Update() override { log_.push_back(name_ + ".Update"); }
  void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace mageborn::engine::testing
