// Cost of one frame of interface: the showcase scene (stage, skeletons, particles, every widget)
// and a screen of 200 list rows with labels under two moving fingers, each headless (null
// renderer) and with the software renderer off-screen. Prints microseconds per frame; never
// fails on a timing.
//
//   engine_ui_bench [--frames N] [--headless-only]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/showcase/ShowcaseScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

using namespace mageborn::engine;

namespace {

// The heights of the 200 rows add up to 17600 units against a list 640 high, so most of the
// content lies outside the view and there is plenty to scroll.
void BuildRows(Scene& scene) {
  Canvas& canvas = UiStyle::CreateCanvas(scene, "Bench");
  ScrollRect& list = UiStyle::ScrollList(canvas.transform(), "Rows", {900, 640});
  for (int i = 0; i < 200; ++i) {
    Button& row = UiStyle::TextButton(list.content->transform(), "Row", "아이템 " + std::to_string(i) + " 강화",
                                      {860, 88}, i % 2 == 0 ? UiStyle::ButtonColor::Blue : UiStyle::ButtonColor::Grey);
    UiStyle::RectOf(row.gameObject()).sizeDelta = {860, 88};
  }
}

// Returns the mean microseconds per frame, or -1 when the software renderer can't be created; main
// prints that value as it is. Each call builds its own engine, so the cases share no scene or
// input state.
double Run(bool software, const std::function<void(Engine&)>& setUp, int frames, bool fingers) {
  EngineOptions options;
  options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  options.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-ui-bench-prefs.json";
  options.headless = !software;
  Engine engine(options);
  std::unique_ptr<Renderer> renderer;
  if (software) {
    SdlRendererOptions o;
    o.hidden = true;
    o.software = true;
    renderer = CreateSdlRenderer(o);
    if (renderer == nullptr) return -1;
  } else {
    renderer = CreateNullRenderer();
  }
  engine.AddModule<RenderModule>(engine, std::move(renderer));
  AudioOptions audio;
  audio.forceDummy = true;
  engine.AddModule<AudioModule>(engine.resources(), audio);
  // The scene is set up only after the render and audio modules are in place, and before the
  // warm-up frames.
  setUp(engine);
  engine.StepFrames(10);  // load, first layout, text set into the cache
  Input& in = engine.input();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    // The loop feeds input by hand: pointer events go in between BeginFrame and Frame, so the
    // frame being timed is the one that handles them.
    in.BeginFrame();
    if (fingers) {
      // One finger drags the list up and down, another taps rows.
      const float t = static_cast<float>(f % 120) / 120.0f;
      if (f % 120 == 0) in.OnPointerDown(1, {450, 600});
      // Over 120 frames the finger goes from y 600 to 400 and back: t is 0.25 at frame 30, giving
      // 500, then 0.5 at frame 60, giving 400. It is pressed at frame 0 of the cycle and lifted at
      // frame 119, so each cycle is a separate drag.
      in.OnPointerMove(1, {450, 600 - 400 * (t < 0.5f ? t : 1 - t)});
      if (f % 120 == 119) in.OnPointerUp(1, {450, 600});
      // The second finger is down for five frames in every ten. It stays at one point while the
      // list moves beneath it, so its taps can land on different rows.
      if (f % 10 == 0) in.OnPointerDown(2, {300, 300});
      if (f % 10 == 5) in.OnPointerUp(2, {300, 300});
    }
    // A fixed step of 1/60 s makes the simulated time the same on a slow and a fast machine; only
    // the measured time varies.
    engine.Frame(1.0 / 60.0);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds * 1e6 / frames;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  bool software = true;
  for (int i = 1; i < argc; ++i) {
    // The value after --frames is also visited by the loop, but matches neither option unless it
    // is spelled like one.
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--headless-only") == 0) software = false;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log::SetMinimumLevel(Log::Level::Warning);
  auto showcase = [](Engine& e) {
    RegisterShowcaseScene(e);
    e.scenes().LoadScene(0);
  };
  // The rows go straight into the scene that is already active, whereas the showcase registers its
  // own scene and loads it.
  auto rows = [](Engine& e) { BuildRows(*e.scenes().activeScene()); };
  std::printf("frames per case: %d\n", frames);
  std::printf("showcase, headless:          %8.1f us/frame\n", Run(false, showcase, frames, false));
  if (software) std::printf("showcase, software renderer: %8.1f us/frame\n", Run(true, showcase, frames, false));
  std::printf("200 rows + 2 fingers, headless:          %8.1f us/frame\n", Run(false, rows, frames, true));
  if (software) std::printf("200 rows + 2 fingers, software renderer: %8.1f us/frame\n", Run(true, rows, frames, true));
  return 0;
}
