// mageborn: the game. With no set-up it plays against the back-end embedded in this process on a
// database file in the user's data directory; --server URL plays against a mageborn-server.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameDataLocation.h"
#include "app/UserDataFolder.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/showcase/ShowcaseScene.h"
#include "game/battle/FieldScene.h"
#include "game/battle/auto/BalanceRun.h"
#include "game/data/player/AccountProfile.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/rankings/RaidScoreBound.h"
#include "game/data/sheets/DataCheck.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/BalanceModePolicy.h"
#include "game/screens/shell/DialogManager.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/UiManagerDescription.h"
#include "game/screens/social/ChatManager.h"
#include "game/screens/store/IAPManager.h"
#include "game/script/PlayScript.h"
#include "game/script/PlayScriptRunner.h"
#include "game/startup/EmbeddedSave.h"
#include "game/startup/GameBackend.h"
#include "game/startup/GameScenes.h"
#include "game/startup/StartupServices.h"
#include "platform/CountdownAds.h"
#include "platform/DataFolderLock.h"
#include "platform/DesktopDeviceServices.h"
#include "platform/DesktopStore.h"
#include "platform/LocalGameServices.h"
#include "platform/StoreKeys.h"

namespace {

// After the game's start, loading and field scenes.
constexpr int kShowcaseBuildIndex = 3;

bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == flag) return true;
  }
  return false;
}

// The value of `--name VALUE` or `--name=VALUE`, read before the full parse because the data
// must be found first.
std::string FlagValue(int argc, char** argv, const std::string& name) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == name && i + 1 < argc) return argv[i + 1];
    if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  mageborn::engine::HeapSettings::ReturnLargeBlocks();
  // Help needs no data, so it shows even where the data cannot be found.
  const bool help = HasFlag(argc, argv, "--help") || HasFlag(argc, argv, "-h");
  std::vector<std::filesystem::path> assetRoots;
  if (!help) {
    std::string configured = FlagValue(argc, argv, "--data-dir");
    if (const char* env = std::getenv("MAGEBORN_DATA_DIR"); configured.empty() && env != nullptr) configured = env;
    const auto found = mageborn::GameDataLocation::Find(configured, "/proc/self/exe",
                                                        {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR});
    if (!found.ok()) {
      std::fprintf(stderr, "mageborn: %s\n", found.error.c_str());
      return 1;
    }
    assetRoots = found.roots;
  }

  if (!help && HasFlag(argc, argv, "--check-data")) {
    std::printf("game data: checking %s\n", assetRoots.front().c_str());
    const auto report = mageborn::DataCheck::Run(assetRoots.front().string());
    std::fputs(report.ToString().c_str(), report.Ok() ? stdout : stderr);
    return report.Ok() ? 0 : 1;
  }

  if (!help) {
    // A broken sheet stops the game with a message naming the file, row and column.
    const auto report = mageborn::TableManager::LoadInstance(assetRoots.front().string());
    if (!report.Ok()) {
      std::fputs(report.ToString().c_str(), stderr);
      return 1;
    }
    // The balance run: auto-hunt plays a new account headless for --game-minutes and reports.
    if (HasFlag(argc, argv, "--auto-hunt")) {
      return mageborn::BalanceRun::Main(argc, argv, assetRoots,
                                        [] { return std::make_unique<mageborn::BalanceModePolicy>(); });
    }
  }

  const std::filesystem::path dataDir = mageborn::UserDataFolder::DefaultPath();
  std::string serverUrl;
  // Read above, before the window; declared here so they show in --help and parse cleanly.
  std::string dataDirFlag;
  bool checkData = false;
  bool autoHunt = false;
  std::string gameMinutes;
  std::string reportPath;
  std::string frameSeconds;
  std::string traceSeconds;
  std::string scriptPath;
  std::string profilePath;
  std::optional<mageborn::AccountProfile> profile;
  mageborn::StartupServices services;
  bool adNoFill = false;
  std::optional<mageborn::PlayScript> script;
  double scriptGameSeconds = 0;
  mageborn::engine::AppConfig config;
  for (const auto& root : assetRoots) config.assetRoots.push_back(root.string());
  config.helpFooter =
      "Keys: arrows or WASD move, Space jumps, 1-4 cast the four skill slots, Q drinks a potion; the on-screen pad and\n"
      "buttons take the mouse or a finger. Escape asks to quit (\"종료\"); closing the window quits too. Progress is saved.\n"
      "Saves: " +
      dataDir.string() + " (mageborn.db, backups/, identity.json); settings: " +
      mageborn::engine::Preferences::DefaultPath().parent_path().string() + ". Remove both folders to start over.";
  config.addFlags = [&](mageborn::engine::AppFlags& flags) {
    flags.AddOption("--server", &serverUrl, "Play against a mageborn-server at this http:// address");
    flags.AddOption(
        "--data-dir", &dataDirFlag,
        "Folder of the game's data (sheets/, maps/, art); also MAGEBORN_DATA_DIR. Default: ../share/mageborn beside "
        "the program, else the build tree");
    flags.AddFlag("--check-data", &checkData, "Check the game data sheets and maps, then exit (0 when all hold)");
    flags.AddFlag("--auto-hunt", &autoHunt,
                  "Balance run: auto-hunt plays a new account headless as fast as the CPU allows");
    flags.AddOption(
        "--game-minutes", &gameMinutes,
        "Balance run: game minutes to play (default 60). With --script: the most game time the script may take");
    flags.AddOption("--report", &reportPath, "Balance run: write the JSON report (level series) to this file");
    flags.AddOption("--frame", &frameSeconds, "Balance run: game seconds per step (default 0.1)");
    flags.AddOption("--trace", &traceSeconds,
                    "Balance run: every this many game seconds, print a line on the mage and its target");
    flags.AddFlag("--ad-no-fill", &adNoFill,
                  "Rewarded ads find nothing to show, so every ad fails (to play the failure path)");
    flags.AddOption(
        "--script", &scriptPath,
        "Play the steps of this play script against the game (docs/play-scripts.md); exit 1 at the first step that "
        "fails, 2 when the script cannot be used");
    flags.AddOption("--profile", &profilePath,
                    "Put these stored values on the account before playing: a JSON object of table -> column -> "
                    "value, e.g. {\"Status\": {\"Level\": 100}} (also with --auto-hunt); an unknown name exits 2");
  };
  // A script or profile that cannot be used stops here, before a window opens or the game starts.
  config.prepare = [&](mageborn::engine::AppArgs& args) {
    if (!profilePath.empty()) {
      std::string error;
      profile = mageborn::AccountProfile::Load(profilePath, error);
      if (!profile) {
        std::fprintf(stderr, "mageborn: profile %s: %s\n", profilePath.c_str(), error.c_str());
        return 2;
      }
      services.profile = &*profile;
    }
    if (scriptPath.empty()) return 0;
    if (!gameMinutes.empty()) {
      char* end = nullptr;
      const double minutes = std::strtod(gameMinutes.c_str(), &end);
      if (end == gameMinutes.c_str() || *end != '\0' || !(minutes > 0)) {
        std::fprintf(stderr, "mageborn: --game-minutes needs a number above 0\n");
        return 2;
      }
      scriptGameSeconds = minutes * 60.0;
    }
    std::string error;
    script = mageborn::PlayScript::Load(scriptPath, error);
    if (!script) {
      std::fprintf(stderr, "mageborn: script %s: %s\n", scriptPath.c_str(), error.c_str());
      return 2;
    }
    args.driven = true;
    args.headlessScreenshots = script->TakesScreenshots();
    return 0;
  };

  // The flags are parsed inside RunApplication; --server is the one that changes what is stored.
  if (!help) {
    const bool embedded = FlagValue(argc, argv, "--server").empty();
    std::string error;
    if (!mageborn::UserDataFolder::Prepare(
            dataDir, embedded ? std::vector<std::string>{"mageborn.db"} : std::vector<std::string>{}, error)) {
      std::fprintf(stderr, "mageborn: %s\n", error.c_str());
      return 1;
    }
  }

  std::unique_ptr<mageborn::platform::DataFolderLock> lock;
  std::unique_ptr<mageborn::EmbeddedSave> save;
  std::unique_ptr<mageborn::GameBackend> backend;
  std::unique_ptr<mageborn::platform::LocalGameServices> signIn;
  std::unique_ptr<mageborn::platform::DesktopDeviceServices> device;
  std::unique_ptr<mageborn::platform::CountdownAds> ads;
  std::unique_ptr<mageborn::platform::DesktopStore> purchaseStore;

  const int code = mageborn::engine::RunApplication(
      argc, argv,
      [&](mageborn::engine::Engine& engine, const mageborn::engine::AppArgs& args) {
        mageborn::TableManager::Instance().SetRandom(
            [&engine](float min, float max) { return engine.random().Range(min, max); });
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
          mageborn::engine::Log::Warning("Cannot lock the data folder {}; a second copy would not be refused",
                                         dataDir.string());
        }
        if (!services.anotherCopyRunning && serverUrl.empty()) {
          mageborn::GameBackend::EmbeddedOptions options;
          options.backups = mageborn::EmbeddedSave::DefaultBackups();
          std::string raidError;
          options.raidBound = mageborn::RaidScoreBound::Load(mageborn::TableManager::Instance().Sheets(),
                                                             assetRoots.front(), raidError);
          if (!options.raidBound) mageborn::engine::Log::Warning("Boss scores go unchecked: {}", raidError);
          // The embedded service checks receipts with the store stand-in's own public key.
          std::string keyError;
          if (auto keys = mageborn::platform::StoreKeys::LoadOrCreate(dataDir / "store", keyError)) {
            options.storePublicKey = keys->PublicKey();
          } else {
            mageborn::engine::Log::Error("Store keys: {}; purchases are off", keyError);
          }
          options.products = mageborn::PurchaseCatalog::Build(mageborn::TableManager::Instance().InAppPurchase(),
                                                              mageborn::TableManager::Instance().LevelPass());
          for (const auto& row : mageborn::TableManager::Instance().BadWord().dataArray)
            options.badWords.push_back(row.text);
          save = std::make_unique<mageborn::EmbeddedSave>(dataDir / "mageborn.db", options);
          // A save that fails its check is put to the player by the start scene.
          save->Open();
          services.embeddedSave = save.get();
          if (save->backend() != nullptr) services.client = &save->backend()->client();
        } else if (!services.anotherCopyRunning) {
          backend = mageborn::GameBackend::Remote(serverUrl);
          if (!backend) {
            std::fprintf(stderr, "mageborn: --server needs an address like http://127.0.0.1:8080\n");
            engine.Quit(2);
            return;
          }
        }
        signIn = std::make_unique<mageborn::platform::LocalGameServices>(dataDir / "identity.json");
        device =
            std::make_unique<mageborn::platform::DesktopDeviceServices>(std::vector<std::string>(argv, argv + argc));
        ads = std::make_unique<mageborn::platform::CountdownAds>(engine);
        ads->noFill = adNoFill;
        services.ads = ads.get();
        purchaseStore = std::make_unique<mageborn::platform::DesktopStore>(engine, dataDir / "store");
        if (backend) services.client = &backend->client();
        services.signIn = signIn.get();
        services.device = device.get();
        services.removeAdOwned = &mageborn::IAPManager::RemoveAdOwned;
        services.addManagers = [&purchaseStore](mageborn::engine::GameObject& managers,
                                                mageborn::backend::BackendClient* client) {
          mageborn::ChatManager::Install(managers, client);
          mageborn::IAPManager::Install(managers, purchaseStore.get());
          mageborn::DialogManager::Install(managers.scene());
          mageborn::UiManagerDescription::Install(managers.scene());
        };
        // A receipt still pending from an earlier run is sent before this run writes anything: the
        // server then tells which of its items this run's load already holds.
        services.tablesLoaded = [] {
          // Null: a start-up stopped by a fault before its managers were made has no store.
          if (auto* iap = mageborn::IAPManager::InstanceOrNull()) iap->StartDelivery();
        };
        services.startStoryDialog = [] {
          // Null: a start-up stopped by a fault before its managers were made has no story.
          if (auto* dialog = mageborn::DialogManager::InstanceOrNull()) dialog->StartDialog();
        };
        mageborn::GameScenes::Register(engine, services, &mageborn::FieldShell::Build);
        // The engine's own showcase stays one flag away: --scene Showcase.
        mageborn::engine::RegisterShowcaseScene(engine, kShowcaseBuildIndex);
        if (script) {
          mageborn::PlayScriptRunner::Options options;
          options.name = scriptPath;
          // In a window the game stays open for whoever watches once the script is done.
          options.quitAtEnd = args.headless || args.screenshot.has_value();
          options.finalScreenshot = args.screenshot;
          options.gameSecondsLimit = scriptGameSeconds;
          engine.AddModule<mageborn::PlayScriptRunner>(engine, std::move(*script), std::move(options));
        }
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
