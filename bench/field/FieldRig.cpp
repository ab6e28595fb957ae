/*
 * Puts together an engine, a renderer, dummy audio, a session and two scenes, and then advances
 * them by explicit frame steps. Callers quiet the process first, because SDL reads its driver
 * variables when it starts, then load the sheets, then construct the rig. Moving, counting and
 * taking pictures all work on that one engine.
 */
#include "FieldRig.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderer.h"
#include "game/data/sheets/DataCheckReport.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/shell/FieldShell.h"

namespace mageborn {

namespace {

// Sits alone in the loading scene: its start asks for the field at once, so a map change passes
// through without input.
class GoToField : public engine::Component {
 protected:
  void Start() override { scene().manager().LoadScene(GameManager::kFieldSceneIndex); }
};

}  // namespace

void FieldRig::QuietProcess() {
  // The final 0 keeps a value already set, so SDL_VIDEODRIVER=x11 from the shell still wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
}

bool FieldRig::LoadSheets() {
  if (TableManager::IsInstance()) return true;
  const DataCheckReport report = TableManager::LoadInstance(MAGEBORN_ASSET_DIR);
  if (!report.Ok()) std::fputs(report.ToString().c_str(), stderr);
  return report.Ok();
}

FieldRig::FieldRig(bool rendered, int mapIdx, const std::string& name) {
  // As the game sets it at start.
  engine::HeapSettings::ReturnLargeBlocks();
  engine::EngineOptions options;
  options.headless = !rendered;
  options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  preferences_ = (std::filesystem::temp_directory_path() / ("mageborn-" + name + ".json")).string();
  options.preferencesFile = preferences_;
  engine_ = std::make_unique<engine::Engine>(options);
  std::unique_ptr<engine::Renderer> renderer;
  if (rendered) {
    engine::SdlRendererOptions ro;
    ro.hidden = true;
    ro.software = true;
    renderer = engine::CreateSdlRenderer(ro);
  }
  // Taken before the null renderer fills the pointer and the move empties it. Without an SDL
  // renderer render_ stays null, which turns Shot into a no-op, while module_ is set either way so
  // counts() still works.
  const bool drawn = renderer != nullptr;
  if (!renderer) renderer = engine::CreateNullRenderer();
  auto& module = engine_->AddModule<engine::RenderModule>(*engine_, std::move(renderer));
  if (drawn) render_ = &module;
  module_ = &module;

  // The game plays its sounds through the mixer; the silent driver keeps the reads and the mixing.
  engine::AudioOptions audio;
  audio.forceDummy = true;
  engine_->AddModule<engine::AudioModule>(engine_->resources(), audio);

  session_ = std::make_unique<FieldSession>(*engine_, mapIdx);
  auto& scenes = engine_->scenes();
  scenes.Register(GameManager::kLoadingSceneIndex,
                  {"Loading", {[](engine::Scene& s) { s.CreateGameObject("GoToField").AddComponent<GoToField>(); }}});
  scenes.Register(GameManager::kFieldSceneIndex, {"Field", {[](engine::Scene& s) { FieldShell::Build(s); }}});
  scenes.LoadScene(GameManager::kFieldSceneIndex);
  engine_->StepFrames(2);
}

FieldRig::~FieldRig() {
  // The session was given a reference to the engine, so it goes first. The preferences file goes
  // last, once this engine is gone; the error code keeps a failed removal from throwing out of the
  // destructor.
  session_.reset();
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove(preferences_, ec);
}

void FieldRig::MoveTo(int mapIdx) {
  GameManager::Instance().MoveMapByIdx(mapIdx);
  // Field, loading scene, field again: a few frames either way.
  engine_->StepFrames(4);
}

FieldRig::Counts FieldRig::counts() const {
  Counts c;
  for (engine::Scene* scene : {engine_->scenes().activeScene(), &engine_->scenes().persistentScene()}) {
    if (scene == nullptr) continue;
    c.objects += scene->objectCount();
    c.components += scene->componentCount();
  }
  const engine::RendererHoldings held = module_->renderer().holdings();
  c.textures = held.textures;
  c.texts = held.texts;
  c.pictures = held.pictures;
  c.texturePixels = held.texturePixels;
  c.picturePixels = held.picturePixels;
  return c;
}

void FieldRig::Shot(const std::string& path) {
  if (render_ == nullptr) return;
  // The request is met by the next frame, so each picture moves the field on by one frame.
  render_->RequestScreenshot(path);
  engine_->StepFrames(1);
}

}  // namespace mageborn
