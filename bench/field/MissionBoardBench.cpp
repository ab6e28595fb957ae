// Frame times of the mission board over the rendered field under auto-hunt. Three phases of the
// same length: the field with the board closed, the board open with its counters still, and the
// board open while the counters keep rising (one counter every frame, all 15 every tenth frame:
// rows turn collectable, change their texts and move up far faster than play makes them).
// Prints, per phase, the median, p99 and max of the main thread's CPU time and of the wall time
// per frame, and which frames went over 16 ms.
//   mageborn-mission-board-pacing [SECONDS_PER_PHASE=20] [headless]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldRig.h"
#include "FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/missions/UiDailyMissionBoard.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"

using mageborn::Percentile;
using mageborn::ThreadCpuMs;

namespace {

void Line(const char* what, const std::vector<double>& v) {
  const long over16 = std::count_if(v.begin(), v.end(), [](double t) { return t > 16.0; });
  std::printf("  %-6s median %6.2f  p99 %6.2f  max %6.2f ms   over 16 ms: %ld of %zu\n", what, Percentile(v, 0.5),
              Percentile(v, 0.99), *std::max_element(v.begin(), v.end()), over16, v.size());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn;
  FieldRig::QuietProcess();
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const bool rendered = !(argc > 2 && std::string(argv[2]) == "headless");
  if (!FieldRig::LoadSheets()) return 1;
  FieldRig rig(rendered, 0, "mission-board-pacing");
  engine::Engine& engine = rig.engine();
  engine.StepFrames(60);
  DatabaseManager& db = DatabaseManager::Instance();
  db.dailyMissionTable.Initialize();
  engine.StepFrames(30);
  AutoManager::Instance().SetAuto(true);
  engine.StepFrames(120);

  std::vector<std::string> columns;
  for (const DailyMissionData& row : TableManager::Instance().DailyMission().dataArray) columns.push_back(row.stringid);
  const int frames = static_cast<int>(seconds * 60);
  const auto phase = [&](const char* name, bool raise) {
    std::vector<double> cpu, wall;
    for (int i = 0; i < frames; ++i) {
      const double c0 = ThreadCpuMs();
      const auto w0 = std::chrono::steady_clock::now();
      if (raise && i % 10 == 0) {
        for (const auto& c : columns) db.dailyMissionTable.UpdateMissionData(c, 1);
      } else if (raise) {
        db.dailyMissionTable.UpdateMissionData(columns[static_cast<size_t>(i) % columns.size()], 1);
      }
      engine.StepFrames(1);
      cpu.push_back(ThreadCpuMs() - c0);
      wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
    }
    std::printf("%s\n", name);
    Line("CPU", cpu);
    Line("wall", wall);
    std::printf("  frames over 16 ms (CPU), by number in the phase:");
    for (size_t i = 0; i < cpu.size(); ++i) {
      if (cpu[i] > 16.0) std::printf(" %zu", i);
    }
    std::printf("\n");
  };

  std::printf("%d frames a phase, %s\n", frames, rendered ? "rendered off-screen (software)" : "headless");
  phase("field, board closed", false);
  MainTabButtons* button = engine.scenes().activeScene()->FindObjectOfType<UiMainMenu>()->Find("미션");
  const double c0 = ThreadCpuMs();
  button->OnClickButton();
  engine.StepFrames(1);
  const double openMs = ThreadCpuMs() - c0;
  auto* board = button->popupObject != nullptr ? button->popupObject->GetComponent<UiDailyMissionBoard>() : nullptr;
  if (board == nullptr) {
    std::fputs("the mission board did not open\n", stderr);
    return 1;
  }
  std::printf("board of %zu rows opened: %.2f ms CPU (press and first frame)\n", board->cellContainer.size(), openMs);
  phase("board open, counters still", false);
  phase("board open, counters rising every frame", true);
  AutoManager::Instance().SetAuto(false);
  return 0;
}
