#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlScratchTexture.h"

namespace mageborn::engine {

// Draws a textured parallelogram (a rotated, skewed or mirrored picture) on the software
// renderer: its pixels are sampled here, nearest texel at each pixel centre, into a scratch
// texture that is then blended 1:1. The blitter's own path for two textured triangles allocates
// and blends a surface per triangle and costs several times more.
class SdlQuadBlitter {
 public:
  explicit SdlQuadBlitter(SDL_Renderer* renderer) : scratch_(renderer, 2048, 128, 128, 1) {}
  SdlQuadBlitter(const SdlQuadBlitter&) = delete;
  SdlQuadBlitter& operator=(const SdlQuadBlitter&) = delete;

  // `origin` is where texture point `uv0` lands; `alongU` and `alongV` are the screen vectors
  // over which u grows by `du` and v by `dv`. `pixels` is the texture in ARGB8888. Only the part
  // inside `clip` is drawn. False when nothing could be drawn this way (the caller falls back).
  bool Draw(const SDL_Surface& pixels, Vec2 origin, Vec2 alongU, Vec2 alongV, Vec2 uv0, float du, float dv,
            SDL_Color tint, const SDL_Rect& clip);

 private:
  SdlScratchTexture scratch_;
  std::vector<uint32_t> buffer_;
};

}  // namespace mageborn::engine
