// Frame times with the mission board open over the rendered field under auto-hunt while its 15
// counters keep rising: every frame one counter goes up, every tenth frame all of them, so rows
// turn collectable, change their texts and move to the top as play makes them do, only faster.
// Prints the median, p99 and max of each frame's wall time and the frames over 16 ms.
//   mageborn-mission-board-pacing [SECONDS=60] [headless]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/battle/auto/AutoManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/missions/UiDailyMissionBoard.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/UiMainMenu.h"

namespace {

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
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

  MainTabButtons* button = engine.scenes().activeScene()->FindObjectOfType<UiMainMenu>()->Find("미션");
  const auto o0 = std::chrono::steady_clock::now();
  button->OnClickButton();
  engine.StepFrames(1);
  const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - o0).count();
  auto* board = button->popupObject != nullptr ? button->popupObject->GetComponent<UiDailyMissionBoard>() : nullptr;
  if (board == nullptr) {
    std::fputs("the mission board did not open\n", stderr);
    return 1;
  }
  std::vector<std::string> columns;
  for (const DailyMissionData& row : TableManager::Instance().DailyMission().dataArray) columns.push_back(row.stringid);
  if (!rendered) std::printf("(headless: no drawing)\n");
  const int frames = static_cast<int>(seconds * 60);
  std::vector<double> wall;
  wall.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto w0 = std::chrono::steady_clock::now();
    if (i % 10 == 0) {
      for (const auto& c : columns) db.dailyMissionTable.UpdateMissionData(c, 1);
    } else {
      db.dailyMissionTable.UpdateMissionData(columns[static_cast<size_t>(i) % columns.size()], 1);
    }
    engine.StepFrames(1);
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
  }
  const long over16 = std::count_if(wall.begin(), wall.end(), [](double t) { return t > 16.0; });
  std::printf("mission board of %zu rows, %d frames (%.0f s) %s, counters raised every frame\n", board->cellContainer.size(),
              frames, seconds, rendered ? "rendered off-screen" : "headless");
  std::printf("opening (press and first frame): %.2f ms wall\n", openMs);
  std::printf("frame wall: median %.2f  p99 %.2f  max %.2f ms   frames over 16 ms: %ld\n", Percentile(wall, 0.5),
              Percentile(wall, 0.99), *std::max_element(wall.begin(), wall.end()), over16);
  AutoManager::Instance().SetAuto(false);
  return 0;
}
