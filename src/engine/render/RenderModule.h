#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"

namespace mageborn::engine {

class Camera2D;
class Drawable;
class GameObject;
class Renderer;

// Draws every loaded scene each frame: the world through the main camera (the active scene's,
// else the persistent one's), then all overlays by order, then presents. Reach it with
// engine.module<RenderModule>().
class RenderModule : public EngineModule {
 public:
  explicit RenderModule(std::unique_ptr<Renderer> renderer);
  // Also points the renderer at the engine's asset roots at once.
  RenderModule(Engine& engine, std::unique_ptr<Renderer> renderer);
  ~RenderModule() override;

  Renderer& renderer() const { return *renderer_; }
  Color clearColor = Color::Rgba8(16, 14, 24);
  // Draws only the frames a screenshot was asked for (a headless run that takes pictures keeps
  // its speed between them).
  bool drawRequestedFramesOnly = false;

  // Writes the next rendered frame (before present) to the file.
  void RequestScreenshot(std::filesystem::path path);
  // Result of the last screenshot taken; empty while none was taken.
  std::optional<bool> lastScreenshotResult() const { return lastScreenshot_; }

  // The camera the world was last drawn through.
  Camera2D* currentCamera() const { return camera_; }
  // World drawables skipped last frame for lying outside the camera's view.
  int worldCulled() const { return worldCulled_; }
  // When the last frame was handed to the screen (steady clock): the gaps between these are
  // the frame times a player sees.
  std::chrono::steady_clock::time_point lastPresent() const { return lastPresent_; }

  void OnBeginFrame(Engine& engine) override;
  void OnRender(Engine& engine) override;
  void OnEndFrame(Engine& engine) override;

 private:
  std::unique_ptr<Renderer> renderer_;
  std::vector<Drawable*> sorted_;
  std::vector<const RenderSystem::OverlayEntry*> overlays_;
  std::vector<RenderSystem::OverlayDraw> drawQueue_;
  Camera2D* camera_ = nullptr;
  int worldCulled_ = 0;
  bool resourcesSet_ = false;
  std::optional<std::filesystem::path> screenshotPath_;
  std::optional<bool> lastScreenshot_;
  std::chrono::steady_clock::time_point lastPresent_;
};

// Shorthand for components: the engine's renderer, or null when no render module is installed.
Renderer* FindRenderer(Engine& engine);

// Loads what every drawable under the object will draw, inactive ones included (pooled copies
// wait inactive until a fight needs them).
void PreloadDrawables(Renderer& renderer, const GameObject& root);

}  // namespace mageborn::engine
