/*
 * Reuses one streaming texture for pixel uploads: Blend has Reserve make room, fills the top-left
 * corner and copies just that part to the renderer.
 */
#include "engine/render/SdlScratchTexture.h"

#include <algorithm>

namespace mageborn::engine {

SdlScratchTexture::~SdlScratchTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool SdlScratchTexture::Reserve(int width, int height) {
  if (width <= width_ && height <= height_) return true;
  if (width > maxSide_ || height > maxSide_) return false;
  // Both sides grow even if one was short: with minimum 512x256 and growth 2, a 300x100 request
  // makes 512x256, then 600x100 makes 1024x512.
  const int w = std::min(maxSide_, std::max({width, width_ * growth_, minWidth_}));
  const int h = std::min(maxSide_, std::max({height, height_ * growth_, minHeight_}));
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t == nullptr) return false;
  // The old texture goes after its replacement exists, so a failed creation leaves it usable.
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = t;
  width_ = w;
  height_ = h;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  return true;
}

bool SdlScratchTexture::Blend(const uint32_t* pixels, const SDL_Rect& dest) {
  if (!Reserve(dest.w, dest.h)) return false;
  const SDL_Rect part{0, 0, dest.w, dest.h};
  if (SDL_UpdateTexture(texture_, &part, pixels, dest.w * 4) != 0) return false;
  SDL_SetTextureColorMod(texture_, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_, 255);
  return SDL_RenderCopy(renderer_, texture_, &part, &dest) == 0;
}

}  // namespace mageborn::engine
