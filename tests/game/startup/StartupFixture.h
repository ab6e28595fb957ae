#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/FieldScene.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/PopupManager.h"
#include "game/startup/EmbeddedSave.h"
#include "game/startup/GameBackend.h"
#include "game/startup/GameScenes.h"
#include "game/startup/StartupServices.h"
#include "platform/DesktopDeviceServices.h"
#include "platform/LocalGameServices.h"

namespace mageborn::test {

// One launch of the game, headless: the real scenes, sign-in stand-in and back-end, with the
// device's identity and the database kept in a folder that outlives the launch.
class GameLaunch {
 public:
  // `device` replaces the desktop stand-in (push, review, addresses) when given.
  GameLaunch(const std::filesystem::path& dir, backend::BackendClient& client, std::string appVersion = "1",
             platform::DeviceServices* device = nullptr, bool rendered = false)
      : GameLaunch(dir, &client, nullptr, std::move(appVersion), device, rendered) {}
  // The offline game's own save, as the app opens it: a fault in it is shown before sign-in.
  GameLaunch(const std::filesystem::path& dir, EmbeddedSave& save, bool rendered = false)
      : GameLaunch(dir, save.backend() != nullptr ? &save.backend()->client() : nullptr, &save, "1", nullptr,
                   rendered) {}
  ~GameLaunch() { DatabaseManager::Uninstall(); }

 private:
  GameLaunch(const std::filesystem::path& dir, backend::BackendClient* client, EmbeddedSave* save,
             std::string appVersion, platform::DeviceServices* device, bool rendered)
      : signIn_(dir / "identity.json"), device_({"mageborn"}, dir / "push-token"), engine_(Options(dir, rendered)) {
    if (rendered) {
      // The software renderer off-screen, for pictures of the screens to look at.
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      engine::SdlRendererOptions o;
      o.hidden = true;
      o.software = true;
      auto renderer = engine::CreateSdlRenderer(o);
      if (renderer == nullptr) renderer = engine::CreateNullRenderer();
      render_ = &engine_.AddModule<engine::RenderModule>(engine_, std::move(renderer));
    }
    services_.client = client;
    services_.embeddedSave = save;
    services_.signIn = &signIn_;
    services_.device = device != nullptr ? device : &device_;
    services_.appVersion = std::move(appVersion);
    GameScenes::Register(engine_, services_, &FieldScene::Build);
    engine_.scenes().LoadScene(GameScenes::kStartScene);
  }

 public:
  engine::Engine& engine() { return engine_; }
  // What the app hands the start scene; read when the scene is built, on the first step.
  StartupServices& services() { return services_; }
  // Steps frames until done() holds; the back-end answers on its own threads, so each frame
  // also gives them a moment. False if it never held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  void Steps(int frames) {
    StepUntil([] { return false; }, frames);
  }
  // Saves the next frame as a PNG in the build folder (rendered launches only).
  void Shot(const std::string& name) {
    if (render_ == nullptr) return;
    render_->RequestScreenshot(std::filesystem::path(MAGEBORN_BINARY_DIR) / ("startup-" + name + ".png"));
    engine_.StepFrames(1);
  }

 private:
  static engine::EngineOptions Options(const std::filesystem::path& dir, bool rendered) {
    engine::EngineOptions o;
    o.headless = !rendered;
    o.preferencesFile = dir / "preferences.json";
    o.assetRoots = {MAGEBORN_SOURCE_DIR "/assets", MAGEBORN_BINARY_DIR "/assets"};
    return o;
  }

  platform::LocalGameServices signIn_;
  platform::DesktopDeviceServices device_;
  StartupServices services_;
  engine::Engine engine_;
  engine::RenderModule* render_ = nullptr;
};

class StartupTest : public ::testing::Test {
 protected:
  static constexpr const char* kAdminToken = "startup-test-admin";

  static void SetUpTestSuite() {
    if (!TableManager::IsInstance()) {
      const auto report = TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets");
      ASSERT_TRUE(report.Ok()) << report.ToString();
    }
  }
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("mageborn-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    backend_.reset();
    std::filesystem::remove_all(dir_);
  }
  backend::BackendClient& Embedded() {
    GameBackend::EmbeddedOptions o;
    o.databaseUrl = "sqlite://" + (dir_ / "game.db").string();
    for (const auto& row : TableManager::Instance().BadWord().dataArray) o.badWords.push_back(row.text);
    o.fastPasswordHash = true;
    o.adminToken = kAdminToken;
    backend_ = GameBackend::Embedded(o);
    return backend_->client();
  }
  static bool StartEnabled();
  static bool NickNameBoardShown();
  // The texts of the open confirm popups, bottom first.
  static std::vector<std::string> PopupTexts();
  // Names the new player on the board as a player would: terms on, a name typed, confirm.
  static void NameThePlayer(const std::string& name);

  std::filesystem::path dir_;
  std::unique_ptr<GameBackend> backend_;
};

}  // namespace mageborn::test
