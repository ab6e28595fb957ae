// Cost of the growth screens, headless: the CPU time of the first open of each screen (the
// press that builds it and the frame that shows it), of opening it again, and of a field
// frame with it open next to one without. Prints milliseconds (process CPU time, one thread).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/battle/FieldSession.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/growth/UiSkillBoard.h"
#include "game/screens/growth/UiSkillSlotSettingBoard.h"
#include "game/screens/shell/FieldShell.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"

namespace {

using namespace mageborn;

double CpuMs() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

// Milliseconds of CPU per call of `work`, the fastest of `repeats` (the least disturbed).
template <typename F>
double Best(int repeats, F&& work) {
  double best = 1e9;
  for (int i = 0; i < repeats; ++i) {
    const double start = CpuMs();
    work();
    best = std::min(best, CpuMs() - start);
  }
  return best;
}

double FrameMs(engine::Engine& engine, int frames) {
  const double start = CpuMs();
  engine.StepFrames(frames);
  return (CpuMs() - start) / frames;
}

}  // namespace

int main() {
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  const DataCheckReport report = TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
  if (!report.Ok()) {
    std::fputs(report.ToString().c_str(), stderr);
    return 1;
  }
  engine::EngineOptions options;
  options.headless = true;
  options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  options.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-screens-bench.json";
  std::printf("%-22s %12s %12s %14s\n", "screen", "first ms", "again ms", "frame open ms");
  for (const char* label : {"능력치", "스킬"}) {
    engine::Engine engine(options);
    FieldSession session(engine, 0);
    DatabaseManager::Instance().skillServerTable.Initialize();
    engine.scenes().Register(2, {"Field", {[](engine::Scene& s) { FieldShell::Build(s); }}});
    engine.scenes().LoadScene(2);
    engine.StepFrames(120);
    AutoManager::Instance().SetAuto(true);
    engine.StepFrames(120);
    const double frameClosed = FrameMs(engine, 600);
    MainTabButtons* button = engine.scenes().activeScene()->FindObjectOfType<UiMainMenu>()->Find(label);
    const double first = Best(1, [&] {
      button->OnClickButton();
      engine.StepFrames(1);
    });
    const double again = Best(20, [&] {
      button->popupObject->SetActive(false);
      button->OnClickButton();
      engine.StepFrames(1);
    });
    const double frameOpen = FrameMs(engine, 600);
    std::printf("%-22s %12.2f %12.2f %8.3f (closed %.3f)\n", label, first, again, frameOpen, frameClosed);
    if (std::string(label) == "스킬") {
      auto* board = button->popupObject->GetComponent<UiSkillBoard>();
      const double slots = Best(20, [&] {
        board->slotSettingBoard->Close();
        board->OnCliCkSlotSettingButton(0);
        engine.StepFrames(1);
      });
      std::printf("%-22s %12s %12.2f\n", "slot board", "-", slots);
    }
    AutoManager::Instance().SetAuto(false);
  }
  std::filesystem::remove(options.preferencesFile);
  return 0;
}
