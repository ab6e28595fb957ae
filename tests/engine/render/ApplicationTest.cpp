/*
 * These tests run the whole application through its command line and check the exit code, the
 * number of frames and a saved picture. RunApp turns the strings into argc and argv, adds one
 * game-specific flag and registers scene 0 "Start" and scene 3 "Green", each holding a
 * FrameCounter that adds to the caller's frame total. Results come back through references, so
 * they can be read after RunApplication has returned.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {
namespace {

class FrameCounter : public Component {
 public:
  explicit FrameCounter(int& frames) : frames_(frames) {}

 protected:
  void Update() override { ++frames_; }

 private:
  int& frames_;
};

int RunApp(std::vector<std::string> args, int& frames, bool& extraFlag) {
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which is taken by value and left unchanged, so
  // they stay valid for the whole run.
  for (auto& a : args) argv.push_back(a.data());
  AppConfig config;
  config.addFlags = [&](AppFlags& flags) { flags.AddFlag("--extra", &extraFlag, "a game's own flag"); };
  return RunApplication(
      static_cast<int>(argv.size()), argv.data(),
      [&](Engine& engine, const AppArgs&) {
        engine.scenes().Register(
            0, {"Start", {[&](Scene& s) { s.CreateGameObject("Counter").AddComponent<FrameCounter>(frames); }}});
        engine.scenes().Register(3, {"Green", {[&](Scene& s) {
                                       s.CreateGameObject("Camera").AddComponent<Camera2D>();
                                       s.CreateGameObject("Counter").AddComponent<FrameCounter>(frames);
                                       // Static so that the subscription outlives this setup
                                       // lambda; a local one would end on return and take the
                                       // overlay with it before a frame is drawn.
                                       static Subscription overlay;
                                       overlay = s.System<RenderSystem>().AddOverlay(0, [](Renderer& r) {
                                         r.FillRect({0, 0, 100, 50}, Color::Rgba8(0, 255, 0));
                                       });
                                     }}});
      },
      config);
}

TEST(Application, HeadlessRunsTheStartSceneForTheAskedFrames) {
  int frames = 0;
  bool extra = false;
  EXPECT_EQ(RunApp({"mageborn", "--headless", "--frames", "7", "--extra"}, frames, extra), 0);
  EXPECT_EQ(frames, 7);
  EXPECT_TRUE(extra);
}

TEST(Application, ScreenshotRendersTheNamedSceneOffscreen) {
  const auto file = std::filesystem::temp_directory_path() / ("mageborn-app-shot-" + std::to_string(getpid()) + ".png");
  // Clears any leftover of the same name, so a successful load proves that this run wrote the
  // picture.
  std::filesystem::remove(file);
  int frames = 0;
  bool extra = false;
  EXPECT_EQ(RunApp({"mageborn", "--screenshot", file.string(), "--frames", "3", "--scene", "Green"}, frames, extra), 0);
  EXPECT_EQ(frames, 3);
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  // Pixel (20, 20): 20 rows of pitch bytes plus 20 pixels of 4 bytes, well inside the 100 by 50
  // green overlay.
  const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 20 * rgba->pitch + 20 * 4;
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove(file);
}

TEST(Application, UnknownSceneOrBadFlagFails) {
  int frames = 0;
  bool extra = false;
  EXPECT_EQ(RunApp({"mageborn", "--headless", "--frames", "1", "--scene", "Nowhere"}, frames, extra), 2);
  EXPECT_NE(RunApp({"mageborn", "--no-such-flag"}, frames, extra), 0);
  // Both runs share the counter, so zero shows that neither reached an Update.
  EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace mageborn::engine
