// mageborn: the game. With no set-up it plays against the back-end embedded in this process on a
// database file in the user's data directory; --server URL plays against a mageborn-server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/showcase/ShowcaseScene.h"
#include "game/battle/auto/BalanceRun.h"
#include "game/battle/FieldScene.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "engine/core/Log.h"
#include "game/startup/EmbeddedSave.h"
#include "game/startup/GameBackend.h"
#include "game/startup/GameScenes.h"
#include "game/startup/StartupServices.h"
#include "platform/DataFolderLock.h"
#include "platform/DesktopDeviceServices.h"
#include "platform/LocalGameServices.h"

namespace {

std::filesystem::path DataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "mageborn";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "mageborn";
}

// After the game's start, loading and field scenes.
constexpr int kShowcaseBuildIndex = 3;

bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == flag) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (HasFlag(argc, argv, "--check-data")) {
    const auto report = mageborn::DataCheck::Run(MAGEBORN_ASSET_DIR);
    std::fputs(report.ToString().c_str(), report.Ok() ? stdout : stderr);
    return report.Ok() ? 0 : 1;
  }

  // A broken sheet stops the game with a message naming the file, row and column.
  const auto report = mageborn::TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
  if (!report.Ok()) {
    std::fputs(report.ToString().c_str(), stderr);
    return 1;
  }

  // The balance run: auto-hunt plays a new account headless for --game-minutes and reports.
  if (HasFlag(argc, argv, "--auto-hunt")) return mageborn::BalanceRun::Main(argc, argv, {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR});

  std::string serverUrl;
  bool checkData = false;  // handled above; declared so the flag shows in --help
  mageborn::engine::AppConfig config;
  config.addFlags = [&](mageborn::engine::AppFlags& flags) {
    flags.AddOption("--server", &serverUrl, "Play against a mageborn-server at this http:// address");
    flags.AddFlag("--check-data", &checkData, "Check the game data sheets and exit");
  };

  std::unique_ptr<mageborn::platform::DataFolderLock> lock;
  std::unique_ptr<mageborn::EmbeddedSave> save;
  std::unique_ptr<mageborn::GameBackend> backend;
  std::unique_ptr<mageborn::platform::LocalGameServices> signIn;
  std::unique_ptr<mageborn::platform::DesktopDeviceServices> device;
  mageborn::StartupServices services;

  const int code = mageborn::engine::RunApplication(
      argc, argv,
      [&](mageborn::engine::Engine& engine, const mageborn::engine::AppArgs& args) {
        mageborn::TableManager::Instance().SetRandom(
            [&engine](float min, float max) { return engine.random().Range(min, max); });
        const std::filesystem::path dataDir = DataDirectory();
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // Two copies on one data folder would each save the same account from their own values.
        lock = std::make_unique<mageborn::platform::DataFolderLock>(dataDir);
        if (lock->heldElsewhere()) {
          mageborn::engine::Log::Error("Another copy of the game is already running on {}", dataDir.string());
          if (args.headless) {
            std::fprintf(stderr, "mageborn: another copy of the game is already running on %s\n", dataDir.c_str());
            engine.Quit(1);
            return;
          }
          services.anotherCopyRunning = true;
        } else if (!lock->held()) {
          mageborn::engine::Log::Warning("Cannot lock the data folder {}; a second copy would not be refused", dataDir.string());
        }
        if (!services.anotherCopyRunning && serverUrl.empty()) {
          mageborn::GameBackend::EmbeddedOptions options;
          options.backups = mageborn::EmbeddedSave::DefaultBackups();
          for (const auto& row : mageborn::TableManager::Instance().BadWord().dataArray) options.badWords.push_back(row.text);
          save = std::make_unique<mageborn::EmbeddedSave>(dataDir / "mageborn.db", options);
          // A save that fails its check is put to the player by the start scene.
          save->Open();
          services.embeddedSave = save.get();
          if (save->backend() != nullptr) services.client = &save->backend()->client();
        } else if (!services.anotherCopyRunning) {
          backend = mageborn::GameBackend::Remote(serverUrl);
          if (!backend) {
            std::fprintf(stderr, "mageborn: --server needs an address like http://127.0.0.1:8080\n");
            engine.Quit();
            return;
          }
        }
        signIn = std::make_unique<mageborn::platform::LocalGameServices>(dataDir / "identity.json");
        device = std::make_unique<mageborn::platform::DesktopDeviceServices>(std::vector<std::string>(argv, argv + argc));
        if (backend) services.client = &backend->client();
        services.signIn = signIn.get();
        services.device = device.get();
        mageborn::GameScenes::Register(engine, services, &mageborn::FieldScene::Build);
        // The engine's own showcase stays one flag away: --scene Showcase.
        mageborn::engine::RegisterShowcaseScene(engine, kShowcaseBuildIndex);
      },
      config);
  // The player data holds the client; let go of it before the back-end closes.
  mageborn::DatabaseManager::Uninstall();
  // The save closes (and takes its closing backup) before the data folder is let go.
  backend.reset();
  save.reset();
  lock.reset();
  return code;
}
