#pragma once

#include <SDL.h>

#include <cstdint>

namespace mageborn::engine {

// A streaming texture the software renderer's CPU painters fill with pixels and blend 1:1 onto
// the output. It only grows, to the largest part asked for.
class SdlScratchTexture {
 public:
  // `minWidth` x `minHeight` is the first size made; larger requests grow by `growth`.
  SdlScratchTexture(SDL_Renderer* renderer, int maxSide, int minWidth, int minHeight, int growth)
      : renderer_(renderer), maxSide_(maxSide), minWidth_(minWidth), minHeight_(minHeight), growth_(growth) {}
  ~SdlScratchTexture();
  SdlScratchTexture(const SdlScratchTexture&) = delete;
  SdlScratchTexture& operator=(const SdlScratchTexture&) = delete;

  // False when the size is past the largest side or the texture cannot be made.
  bool Reserve(int width, int height);
  // Uploads `pixels` (ARGB8888, straight alpha, `dest.w` per row) and blends them at `dest`.
  bool Blend(const uint32_t* pixels, const SDL_Rect& dest);

 private:
  SDL_Renderer* renderer_;
  int maxSide_, minWidth_, minHeight_, growth_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace mageborn::engine
