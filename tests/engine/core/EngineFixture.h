#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace mageborn::engine::testing {

// A headless engine with its preferences in a fresh temporary folder.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : dir_(MakeTempDir()), engine_(Options(dir_)) {}
  // Declared before the engine so components that write into it can still do so while the
  // engine shuts down.

  ~EngineFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.scenes().activeScene(); }
  void Step(int frames = 1) { engine_.StepFrames(frames); }
  const std::filesystem::path& dir() const { return dir_; }

 protected:
  // Lifecycle journal; declared before the engine so components writing into it during the
  // engine's shutdown still find it.
  std::vector<std::string> log;

 private:
  static std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mageborn-test-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }
  static EngineOptions Options(const std::filesystem::path& dir) {
    EngineOptions o;
    o.preferencesFile = dir / "preferences.json";
    o.seed = 42;
    return o;
  }

  std::filesystem::path dir_;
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
