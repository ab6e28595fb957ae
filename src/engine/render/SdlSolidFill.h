#pragma once

#include <SDL.h>

namespace mageborn::engine {

// Large translucent fills on the software renderer, such as a popup's dim over the whole
// screen. The blitter blends a filled rectangle one channel at a time, with three divisions a
// pixel (about 1.5 ms for a 1280x720 dim, as much as the rest of a field frame); blended here
// straight into the window's pixels, four at a time, it costs a tenth of that.
class SdlSolidFill {
 public:
  SdlSolidFill(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  // Below this many pixels the blitter's own fill is as quick.
  static constexpr int kMinPixels = 128 * 128;

  // Blends `color` over `area` (whole pixels of the window, before the renderer's viewport and
  // clip), after drawing everything queued so far. False when the window's pixels cannot be
  // reached or are in a format this does not blend; the caller then fills as usual.
  bool Fill(const SDL_Rect& area, SDL_Color color);

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

}  // namespace mageborn::engine
