// Launch to an enabled start button for a returning player: embedded, over loopback HTTP, and
// over loopback with the server's 50 ms delay per request. Prints milliseconds per launch.
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backend/client/BackendClient.h"
#include "engine/core/Engine.h"
#include "game/battle/FieldScene.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/startup/GameBackend.h"
#include "game/startup/GameScenes.h"
#include "game/startup/PreSceneStartButton.h"
#include "game/startup/StartupServices.h"
#include "game/startup/UiNickNameInputBoard.h"
#include "platform/DesktopDeviceServices.h"
#include "platform/LocalGameServices.h"

using namespace mageborn;
namespace fs = std::filesystem;

namespace {

// One launch; returns milliseconds to the enabled start button (or to the nickname board on the
// first, naming run), -1 when it never got there.
double Launch(const fs::path& dir, backend::BackendClient& client, bool nameIfAsked) {
  platform::LocalGameServices signIn(dir / "identity.json");
  platform::DesktopDeviceServices device({"mageborn"}, dir / "push-token");
  StartupServices services{&client, &signIn, &device};
  engine::EngineOptions o;
  o.preferencesFile = dir / "preferences.json";
  engine::Engine engine(o);
  GameScenes::Register(engine, services, &FieldScene::Build);
  const auto t0 = std::chrono::steady_clock::now();
  engine.scenes().LoadScene(GameScenes::kStartScene);
  double ms = -1;
  for (int i = 0; i < 20000; ++i) {
    engine.StepFrames(1);
    if (PreSceneStartButton::IsInstance() && PreSceneStartButton::Instance().interactive()) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
    if (nameIfAsked && UiNickNameInputBoard::IsInstance() &&
        UiNickNameInputBoard::Instance().gameObject().activeInHierarchy()) {
      // Named outside the board; the next launch is the returning player.
      client.UpdateNickname("b" + std::to_string(getpid() % 10000) + dir.filename().string().substr(0, 6));
      ms = 0;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // Deliver what this launch still has queued while its tables exist: the next launch reuses
  // the client, and a late answer must not reach a table that is gone.
  for (int i = 0; i < 5000 && client.Queue().UnprocessedCount() != 0; ++i) {
    engine.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  DatabaseManager::Uninstall();
  return ms;
}

struct Server {
  pid_t pid = -1;
  int port = 0;
};

Server StartServer(const fs::path& dir, int delayMs) {
  Server s;
  int out[2];
  if (pipe(out) != 0) return s;
  s.pid = fork();
  if (s.pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    const std::string db = "sqlite://" + (dir / "server.db").string();
    const std::string delay = std::to_string(delayMs);
    execl(MAGEBORN_SERVER_BIN, MAGEBORN_SERVER_BIN, "--listen", "127.0.0.1", "--port", "0", "--log-level", "warn",
          "--db", db.c_str(), "--delay-ms", delay.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.rfind("listening ", 0) == 0) {
      s.port = std::stoi(line.substr(line.rfind(' ') + 1));
      break;
    }
    line.clear();
  }
  close(out[0]);
  return s;
}

void Report(const char* name, const fs::path& dir, backend::BackendClient& client, int runs) {
  Launch(dir, client, true);  // the first run creates and names the account
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Launch(dir, client, false));
  double sum = 0;
  for (double t : times) sum += t;
  std::printf("%-28s returning player, launch to start button: mean %.1f ms over %d runs (first %.1f ms)\n", name,
              sum / runs, runs, times.front());
}

}  // namespace

int main() {
  if (!TableManager::LoadInstance(MAGEBORN_SOURCE_DIR "/assets").Ok()) return 1;
  const fs::path root = fs::temp_directory_path() / ("mageborn-startup-bench-" + std::to_string(getpid()));
  fs::create_directories(root);
  {
    fs::create_directories(root / "embedded");
    GameBackend::EmbeddedOptions o;
    o.databaseUrl = "sqlite://" + (root / "embedded" / "game.db").string();
    auto b = GameBackend::Embedded(o);
    Report("embedded", root / "embedded", b->client(), 10);
  }
  for (int delay : {0, 50}) {
    const fs::path dir = root / ("http" + std::to_string(delay));
    fs::create_directories(dir);
    Server server = StartServer(dir, delay);
    if (server.port == 0) return 1;
    {
      auto b = GameBackend::Remote("http://127.0.0.1:" + std::to_string(server.port));
      Report(delay == 0 ? "loopback HTTP" : "loopback HTTP, 50 ms delay", dir, b->client(), 5);
    }
    kill(server.pid, SIGTERM);
    waitpid(server.pid, nullptr, 0);
  }
  fs::remove_all(root);
  return 0;
}
