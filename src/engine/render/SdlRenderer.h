#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace mageborn::engine {

struct SdlRendererOptions {
  std::string title = "Mageborn";
  int windowWidth = 1280;
  int windowHeight = 720;
  bool resizable = true;
  // No visible window: render into the window's surface only (screenshots, benchmarks).
  bool hidden = false;
  // Force the software renderer (byte-identical output across machines).
  bool software = false;
  // The reference canvas; the output surface keeps its height (or width, on tall windows) and
  // grows the other side to the window's aspect.
  Vec2 referenceSize{1280, 720};
  bool vsync = false;
};

// Creates the SDL window and renderer (hardware accelerated when available, software otherwise).
// Returns null (with a log line) when no video driver works.
std::unique_ptr<Renderer> CreateSdlRenderer(const SdlRendererOptions& options);
// A renderer with no window: same text layout, texture sizes and culling counts, no pixels.
std::unique_ptr<Renderer> CreateNullRenderer(Vec2 outputSize = {1280, 720});

// The window side of an SDL renderer, for the application's event loop.
class WindowRenderer : public Renderer {
 public:
  virtual uint32_t windowId() const = 0;
  // Re-reads the window size and rescales the output surface.
  virtual void OnWindowResized() = 0;
};

}  // namespace mageborn::engine
