// Cost of one field frame: fixed step, physics, every component, auto-hunt; on stage 0 as
// authored and with 200 monsters, headless and drawn with the software renderer.
// Prints microseconds per frame (wall clock, one thread).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/FieldScene.h"
#include "game/battle/FieldSession.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/world/MapInfo.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/GameManager.h"

namespace {

using namespace mageborn;

// Passes straight on to scene 2 when it starts, so a request for scene 1 ends up back in the
// field. RunOnce loads scene 2 directly and doesn't pass through here at the beginning.
class GoToField : public engine::Component {
 protected:
  void Start() override { scene().manager().LoadScene(2); }
};

// The monster count is taken once, just before timing starts, and isn't an average over the timed
// frames.
struct Result {
  double microsPerFrame;
  size_t monsters;
};

// Builds an engine and a session for one case, lets the field fill, then times the given number of
// frames. The session is declared after the engine, so it is destroyed first, while the engine it
// refers to still exists.
Result RunOnce(bool rendered, int monsters, int frames) {
  engine::EngineOptions options;
  options.headless = !rendered;
  options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  options.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-field-bench.json";
  engine::Engine engine(options);
  std::unique_ptr<engine::Renderer> renderer;
  if (rendered) {
    engine::SdlRendererOptions ro;
    ro.hidden = true;
    ro.software = true;
    renderer = engine::CreateSdlRenderer(ro);
  }
  // Covers the headless case as well as a software renderer that could not be created, so the
  // render module gets a renderer either way.
  if (!renderer) renderer = engine::CreateNullRenderer();
  engine.AddModule<engine::RenderModule>(engine, std::move(renderer));

  FieldSession session(engine, 0);
  GameManager& gm = GameManager::Instance();
  // Zero leaves the stage as authored. For 200 monsters each platform gets 200 / 4 = 50. The
  // amount is set before the scene is loaded, so the first batch already uses it.
  if (monsters > 0) {
    // Stage 0 has four spawn platforms.
    gm.CurrentStageData.spawnamountperplatform = monsters / 4;
  }
  auto& scenes = engine.scenes();
  scenes.Register(1,
                  {"Loading", {[](engine::Scene& s) { s.CreateGameObject("GoToField").AddComponent<GoToField>(); }}});
  scenes.Register(2, {"Field", {[](engine::Scene& s) { FieldScene::Build(s); }}});
  scenes.LoadScene(2);
  engine.StepFrames(2);
  AutoManager::Instance().SetAuto(true);
  engine.StepFrames(240);  // both halves of the first batch are in
  // With no map present the count is 0, because Instance is called only after InstanceOrNull has
  // found one.
  const size_t live = MapInfo::InstanceOrNull() != nullptr ? MapInfo::Instance().spawnedEnemyList.size() : 0;
  const auto start = std::chrono::steady_clock::now();
  engine.StepFrames(frames);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Auto-hunt is switched off after the clock has been read, so this isn't timed, and while the
  // session and engine are still alive.
  AutoManager::Instance().SetAuto(false);
  return {seconds * 1e6 / frames, live};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  mageborn::engine::Log::SetMinimumLevel(mageborn::engine::Log::Level::Error);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  // The tables are loaded once and serve all four runs. If their check fails, the report goes to
  // stderr and the program ends with 1 before timing anything.
  const mageborn::DataCheckReport report = mageborn::TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
  if (!report.Ok()) {
    std::fputs(report.ToString().c_str(), stderr);
    return 1;
  }
  std::printf("%-10s %-12s %9s %14s\n", "mode", "scene", "monsters", "us/frame");
  for (bool rendered : {false, true}) {
    for (int monsters : {0, 200}) {
      const Result r = RunOnce(rendered, monsters, frames);
      // The monsters column shows the number alive when timing began, which can differ from the
      // 200 asked for.
      std::printf("%-10s %-12s %9zu %14.1f\n", rendered ? "rendered" : "headless",
                  monsters == 0 ? "stage 0" : "200 monsters", r.monsters, r.microsPerFrame);
    }
  }
  return 0;
}
