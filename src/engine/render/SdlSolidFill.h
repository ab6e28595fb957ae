#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/render/LruCache.h"

namespace mageborn::engine {

// Large translucent fills on the software renderer, such as a popup's dim over the whole
// screen. The blitter blends a filled rectangle channel by channel, three multiplications and
// three divisions a pixel; copying an opaque tile of the colour under an alpha modulation takes
// its path that blends two channels at once, at well under half the cost.
class SdlSolidFill {
 public:
  explicit SdlSolidFill(SDL_Renderer* renderer);
  ~SdlSolidFill();
  SdlSolidFill(const SdlSolidFill&) = delete;
  SdlSolidFill& operator=(const SdlSolidFill&) = delete;

  // Below this many pixels the blitter's own fill costs less than the tile copies.
  static constexpr int kMinPixels = 128 * 128;

  // Blends `color` over `area` (whole pixels of the current target, no scaling) by tile copies.
  // False when the tile cannot be made; the caller then fills as usual.
  bool Fill(const SDL_Rect& area, SDL_Color color);

  size_t tiles() const { return tiles_.size(); }

 private:
  SDL_Texture* Tile(uint32_t rgb);

  SDL_Renderer* renderer_;
  LruCache<uint32_t, SDL_Texture*> tiles_;
};

}  // namespace mageborn::engine
