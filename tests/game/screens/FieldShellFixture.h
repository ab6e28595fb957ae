#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "backend/client/SendQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/FieldSession.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"
#include "tests/game/screens/NewPlayer.h"
#include "tests/game/screens/Touch.h"

namespace mageborn::testing {

// The whole field with the shell, drawn off-screen by the software renderer, so a test can
// press through the menu and save what the player would see.
class FieldShellFixture : public ::testing::Test {
 protected:
  FieldShellFixture() : engine_(Options()) {
    if (!TableManager::IsInstance()) {
      const auto report = TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets");
      EXPECT_TRUE(report.Ok()) << report.ToString();
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlRendererOptions o;
    o.hidden = true;
    o.software = true;
    auto renderer = engine::CreateSdlRenderer(o);
    if (renderer == nullptr) renderer = engine::CreateNullRenderer();
    render_ = &engine_.AddModule<engine::RenderModule>(engine_, std::move(renderer));
    session_ = std::make_unique<FieldSession>(engine_, 0);
    // The game's shared interface lists (grade names, colours, frames), as its managers hold them.
    engine_.scenes().persistentScene().CreateGameObject("Common").AddComponent<CommonUiContainer>();
    GiveNewPlayerSkills(DatabaseManager::Instance());
    engine_.scenes().Register(2, {"Field", {[](engine::Scene& s) { FieldShell::Build(s); }}});
    engine_.scenes().LoadScene(2);
    engine_.StepFrames(30);
    menu_ = engine_.scenes().activeScene()->FindObjectOfType<UiMainMenu>();
  }
  ~FieldShellFixture() override {
    DelayedServerSync::Instance().CancelAll();
    session_.reset();
  }

  engine::Engine& engine() { return engine_; }
  UiMainMenu& menu() { return *menu_; }
  FieldSession& session() { return *session_; }
  void Step(int frames = 1) { engine_.StepFrames(frames); }
  // Waits on the clock, with no frame played, until the send queue's thread has answered all it
  // was given, and runs the answers: a count of frames then means the same field however busy
  // the machine was. False when it is still waiting after `limit`.
  bool Settle(std::chrono::seconds limit = std::chrono::seconds(10)) {
    backend::SendQueue& queue = DatabaseManager::Instance().client().Queue();
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
      queue.Poll();
      if (queue.UnprocessedCount() == 0) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Frames, each once the back-end has answered what the frames before it sent.
  void StepSettled(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Settle();
      Step();
    }
  }

  void Tap(engine::GameObject& object) {
    const engine::Vec2 p = ScreenPointOf(object);
    PointerDown(engine_, p);
    PointerUp(engine_, p);
    Step(20);
  }
  // Saves the next frame as build/screens-<name>.png.
  void Shot(const std::string& name) {
    render_->RequestScreenshot(std::filesystem::path(MAGEBORN_BINARY_DIR) / ("screens-" + name + ".png"));
    Step();
  }

 private:
  static std::filesystem::path PreferencesFile() {
    // Beside the pictures, in the build folder: the engine writes it again as it shuts down.
    return std::filesystem::path(MAGEBORN_BINARY_DIR) / "screens-shot-preferences.json";
  }
  static engine::EngineOptions Options() {
    engine::EngineOptions o;
    o.headless = false;
    o.preferencesFile = PreferencesFile();
    o.assetRoots = {MAGEBORN_SOURCE_DIR "/assets", MAGEBORN_BINARY_DIR "/assets"};
    return o;
  }

  engine::Engine engine_;
  engine::RenderModule* render_ = nullptr;
  std::unique_ptr<FieldSession> session_;
  UiMainMenu* menu_ = nullptr;
};

}  // namespace mageborn::testing
