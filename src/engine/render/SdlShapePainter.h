#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlScratchTexture.h"

namespace mageborn::engine {

// Rounded rects and circles, filled or outlined, painted straight into pixels for the software
// renderer: each pixel's cover comes from its distance to the shape's edge, with the same
// one-pixel feather the triangle path gives. The blitter's own path for the shape's triangles
// allocates and blends a surface the size of each triangle, so a wide rounded card cost
// milliseconds; this costs one pass over the card's pixels.
class SdlShapePainter {
 public:
  struct Shape {
    Rect box;             // in the pixels painted into
    float radius = 0;     // of the corners; half the box for a circle
    float thickness = 0;  // of an outline centred on the edge; 0 or less fills
    SDL_Color color{255, 255, 255, 255};
  };

  // Grown in large steps: each new scratch is a fresh allocation the first draw pays for.
  explicit SdlShapePainter(SDL_Renderer* renderer) : scratch_(renderer, 4096, 512, 256, 2) {}

  // Room around the box the feather and an outline's outer half need.
  static float Margin(float thickness);
  // Paints the shape into `pixels` (ARGB8888, straight alpha, `width` per row), which must be
  // clear where the shape does not reach.
  static void Paint(const Shape& shape, uint32_t* pixels, int width, int height);

  // Paints the shape (in output pixels) where it lands and blends it there, inside `clip`. False
  // when it could not be drawn this way (the caller falls back).
  bool Draw(const Shape& shape, const SDL_Rect& clip);

  // Makes room for drawing shapes this big at once, e.g. the output's size when the renderer
  // starts, so the first screen full of new shapes does not pay for fresh memory. A shape is
  // painted in bands of at most kBandRows rows, so that much height is all it ever needs.
  bool Reserve(int width, int height);

  static constexpr int kBandRows = 128;

 private:
  SdlScratchTexture scratch_;
  std::vector<uint32_t> buffer_;
};

}  // namespace mageborn::engine
