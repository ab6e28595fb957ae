#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mageborn::engine {

class Engine;

// What the command line asked for. Keep these flags stable: they are how the game is checked
// from outside (`--screenshot out.png --frames N [--scene NAME]`, `--headless`).
struct AppArgs {
  bool headless = false;
  std::optional<std::string> screenshot;
  int frames = -1;  // -1: run until quit
  std::string scene;
  int width = 1280;
  int height = 720;
  bool software = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  // Set by the game's prepare hook. A driven run (a play script) decides itself when it ends,
  // so an off-screen run goes on past its first frame; a headless run that takes pictures
  // renders those frames off-screen and no others.
  bool driven = false;
  bool headlessScreenshots = false;
};

// Lets the game add its own flags without seeing the parser. Targets must outlive the call.
class AppFlags {
 public:
  void AddFlag(std::string name, bool* target, std::string description);
  void AddOption(std::string name, std::string* target, std::string description);
  void AddOption(std::string name, int* target, std::string description);
  void AddOption(std::string name, double* target, std::string description);

  struct Entry {
    std::string name;
    std::string description;
    bool* flag = nullptr;
    std::string* text = nullptr;
    int* number = nullptr;
    double* real = nullptr;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

struct AppConfig {
  std::string title = "Mageborn";
  // Loaded at start unless --scene names another.
  int startScene = 0;
  std::function<void(AppFlags&)> addFlags;
  // Printed under the flags by --help.
  std::string helpFooter;
  // Folders the engine loads art and sound from, first match wins; empty: the build tree's.
  std::vector<std::string> assetRoots;
  // Runs once the command line is read, before the engine starts; a non-zero result ends the
  // run with that exit code (input that cannot be used stops here, before any window opens).
  std::function<int(AppArgs&)> prepare;
};

// Creates the engine with its render and audio modules and the window (or none), lets the
// game register its scenes, then runs frames until the window closes or Engine::Quit().
// Returns the process exit code.
int RunApplication(int argc, char** argv, const std::function<void(Engine&, const AppArgs&)>& registerScenes,
                   const AppConfig& config = {});

}  // namespace mageborn::engine
