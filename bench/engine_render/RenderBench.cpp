// Cost of one frame of a busy field: 200 bouncing physics bodies, 100 of them with sprites, 50
// with text labels, drawn headless and with the software renderer off-screen. Prints microseconds per
// frame; never fails on a timing.
//
//   engine_render_bench [--frames N] [--png out.png]
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using namespace mageborn::engine;

namespace {

// The arena's walls: four static boxes around the view.
void Walls(Scene& scene, const Rect& arena) {
  struct Side {
    Vec2 centre;
    Vec2 size;
  };
  // Each wall is 1 unit thick and centred half a unit outside the arena, so its inner face lies
  // exactly on the edge. For the arena at x = -10 the left wall is centred at -10.5 and spans -11
  // to -10. The extra 2 units of length make the walls overlap at the corners, leaving no gap for
  // a body to slip through.
  const Vec2 c = arena.center();
  for (const Side& side :
       {Side{{c.x, arena.y - 0.5f}, {arena.width + 2, 1}}, Side{{c.x, arena.yMax() + 0.5f}, {arena.width + 2, 1}},
        Side{{arena.x - 0.5f, c.y}, {1, arena.height + 2}}, Side{{arena.xMax() + 0.5f, c.y}, {1, arena.height + 2}}}) {
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.transform().SetPosition(side.centre);
    wall.AddComponent<BoxCollider2D>(side.size);
  }
}
const char* kPictures[] = {"images/monster/slime/body", "images/icon/goods/gold", "images/theme/0/tile_center",
                           "images/icon/goods/blue_stone", "images/fx/hit_spark"};

// Uses the generated art when it is there; otherwise paints a stand-in so the run still draws.
std::vector<std::string> Pictures(Engine& engine, const std::filesystem::path& scratch) {
  std::vector<std::string> found;
  // Pictures that don't resolve are left out, so the list may be shorter than kPictures.
  // BuildScene takes an index modulo its size, so this function must not return an empty list.
  for (const char* p : kPictures) {
    if (engine.resources().Resolve(p, {".png"})) found.emplace_back(p);
  }
  if (!found.empty()) return found;
  std::filesystem::create_directories(scratch / "bench");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 80, 200, 120, 255));
  IMG_SavePNG(s, (scratch / "bench" / "ball.png").string().c_str());
  SDL_FreeSurface(s);
  // With scratch as a root, the name "bench/ball" leads to the file just saved, written without
  // its extension like the names in kPictures.
  engine.resources().AddRoot(scratch);
  return {"bench/ball"};
}

void BuildScene(Scene& scene, const std::vector<std::string>& pictures, bool spin) {
  Random& rnd = scene.engine().random();
  GameObject& cam = scene.CreateGameObject("Camera");
  cam.AddComponent<Camera2D>().orthographicSize = 6;
  // The arena runs from -10 to 10 across and from -5.5 to 5.5 up, within the same walls that Walls
  // builds around it.
  const Rect arena{-10, -5.5f, 20, 11};
  Walls(scene, arena);
  for (int i = 0; i < 200; ++i) {
    GameObject& body = scene.CreateGameObject("Body" + std::to_string(i));
    // The margin of 0.5 is twice the collider radius of 0.25, so no body starts inside a wall.
    body.transform().SetPosition(
        {rnd.Range(arena.x + 0.5f, arena.xMax() - 0.5f), rnd.Range(arena.y + 0.5f, arena.yMax() - 0.5f)});
    body.transform().SetDepth(static_cast<float>(i % 7));
    auto& rb = body.AddComponent<Rigidbody2D>();
    // Without gravity the bodies stay spread over the arena instead of piling up on the bottom
    // wall, which keeps the load similar from frame to frame.
    rb.SetGravityScale(0);
    rb.SetFreezeRotation(!spin);
    auto& shape = body.AddComponent<CircleCollider2D>(0.25f);
    shape.SetMaterial({0.0f, 1.0f});
    rb.SetVelocity({rnd.Range(-3.0f, 3.0f), rnd.Range(-3.0f, 3.0f)});
    // This draws from the random generator only when spinning, so runs with and without spin don't
    // place their later bodies alike.
    if (spin) rb.SetAngularVelocity(rnd.Range(-90.0f, 90.0f));
    // Bodies 0 to 99 get a sprite and 100 to 149 a label; the last 50 get neither and add only
    // physics work.
    if (i < 100) {
      // The pictures are dealt out in turn: with all five found, body 7 gets the one at index 2.
      auto& sprite = body.AddComponent<SpriteRenderer>(
          Sprite{pictures[static_cast<size_t>(i) % pictures.size()], {}, 128, {0.5f, 0.5f}});
      sprite.sortingOrder = i % 3;
      sprite.flipX = i % 2 == 0;
    } else if (i < 150) {
      // The number in each text makes all 50 strings different, so no label can reuse another's.
      // Body 100 reads "Lv.100" after its name, and body 101 reads "+707" inside a colour tag.
      auto& label = body.AddComponent<WorldText>(i % 2 == 0 ? "슬라임 Lv." + std::to_string(i)
                                                            : "<color=#ffd040>+" + std::to_string(i * 7) + "</color>");
      label.style.size = 20;
      label.sortingOrder = 10;
    }
  }
}

// The time is a mean over the whole timed run, while the stats describe only its last frame.
struct Result {
  double usPerFrame = 0;
  RenderStats stats;
};

// Takes over the renderer and builds a new engine around it, so no case inherits scenes or bodies
// from the one before. The scene callback captures locals by reference, which holds because the
// engine that keeps it dies when this function returns.
Result Run(std::unique_ptr<Renderer> renderer, int frames, const std::filesystem::path& scratch, const char* png,
           bool spin = true) {
  EngineOptions o;
  o.preferencesFile = scratch / "preferences.json";
  o.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  Engine engine(o);
  RenderModule& render = engine.AddModule<RenderModule>(engine, std::move(renderer));
  engine.scenes().Register(0, {"Bench", {[&](Scene& s) { BuildScene(s, Pictures(engine, scratch), spin); }}});
  engine.scenes().LoadScene(0);
  engine.StepFrames(10);  // load, wake, and fill the caches
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    // The picture is asked for just before the last frame, so whatever the capture adds to that
    // frame is part of the mean.
    if (png != nullptr && f == frames - 1) render.RequestScreenshot(png);
    engine.StepFrames(1);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Frames must be above zero, which main ensures. For example, 0.6 s over 600 frames gives 1000
  // us. The stats are copied out before the engine and its renderer go away.
  return {seconds * 1e6 / frames, render.renderer().lastFrameStats()};
}

void Print(const char* name, const Result& r) {
  std::printf("%-28s %9.1f us/frame  (draws %d, culled %d, text set %d, text hits %d)\n", name, r.usPerFrame,
              r.stats.drawCalls, r.stats.culled, r.stats.textRasterized, r.stats.textCacheHits);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  const char* png = nullptr;
  // Options are read in pairs of name and value, so a last name without a value is ignored. A
  // frame count that atoi can't read becomes 0 and is raised to 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    else if (std::strcmp(argv[i], "--png") == 0) png = argv[i + 1];
  }
  Log::SetMinimumLevel(Log::Level::Warning);
  // The final 0 keeps a driver already set in the environment. This has to happen before SDL
  // starts its video part.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto scratch = std::filesystem::temp_directory_path() / "mageborn-render-bench";
  std::filesystem::create_directories(scratch);

  std::printf("frames: %d, scene: 200 moving bodies, 100 sprites, 50 text labels\n", frames);
  Print("headless (null renderer)", Run(CreateNullRenderer(), frames, scratch, nullptr));
  SdlRendererOptions so;
  so.hidden = true;
  so.software = true;
  auto sdl = CreateSdlRenderer(so);
  if (!sdl) {
    std::printf("software renderer unavailable\n");
    return 0;
  }
  // This hands over the renderer, so the next case has to create its own. Only this run gets the
  // png path.
  Print("software, offscreen 1280x720", Run(std::move(sdl), frames, scratch, png));
  // The software renderer rotates each turned sprite into a scratch surface; upright ones (bodies
  // with frozen rotation) are plain blits.
  Print("software, sprites upright", Run(CreateSdlRenderer(so), frames, scratch, nullptr, false));
  // Each engine that kept its preferences here was destroyed when its Run returned, so the
  // directory is no longer in use.
  std::filesystem::remove_all(scratch);
  return 0;
}
