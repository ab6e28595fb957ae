#include "engine/render/SdlSolidFill.h"

#include <algorithm>
#include <vector>

namespace mageborn::engine {

namespace {
// Small enough to stay in the cache while a row of copies reads it; a full screen is 60 copies.
constexpr int kTileW = 256;
constexpr int kTileH = 64;
// Dims and panels use a handful of colours.
constexpr size_t kColours = 8;
}  // namespace

SdlSolidFill::SdlSolidFill(SDL_Renderer* renderer)
    : renderer_(renderer), tiles_(kColours, [](SDL_Texture*& t) {
        if (t != nullptr) SDL_DestroyTexture(t);
      }) {}

SdlSolidFill::~SdlSolidFill() { tiles_.Clear(); }

SDL_Texture* SdlSolidFill::Tile(uint32_t rgb) {
  if (SDL_Texture** found = tiles_.Find(rgb)) return *found;
  // No alpha channel: the blend then comes from the alpha modulation alone.
  SDL_Texture* tile = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTileW, kTileH);
  if (tile == nullptr) return nullptr;
  const std::vector<uint32_t> pixels(static_cast<size_t>(kTileW) * kTileH, rgb);
  if (SDL_UpdateTexture(tile, nullptr, pixels.data(), kTileW * 4) != 0) {
    SDL_DestroyTexture(tile);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
  return tiles_.Insert(rgb, tile);
}

bool SdlSolidFill::Fill(const SDL_Rect& area, SDL_Color color) {
  if (area.w <= 0 || area.h <= 0) return true;
  SDL_Texture* tile = Tile((static_cast<uint32_t>(color.r) << 16) | (static_cast<uint32_t>(color.g) << 8) | color.b);
  if (tile == nullptr) return false;
  SDL_SetTextureAlphaMod(tile, color.a);
  for (int y = area.y; y < area.y + area.h; y += kTileH) {
    const int h = std::min(kTileH, area.y + area.h - y);
    for (int x = area.x; x < area.x + area.w; x += kTileW) {
      const int w = std::min(kTileW, area.x + area.w - x);
      const SDL_Rect src{0, 0, w, h};
      const SDL_Rect dst{x, y, w, h};
      SDL_RenderCopy(renderer_, tile, &src, &dst);
    }
  }
  return true;
}

}  // namespace mageborn::engine
