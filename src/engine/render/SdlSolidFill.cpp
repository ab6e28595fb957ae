#include "engine/render/SdlSolidFill.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mageborn::engine {

namespace {

// x / 255, rounded, for x up to 255 * 255 + 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// One row of 0xAARRGGBB-laid-out pixels (bytes B, G, R, A in memory): each channel becomes
// (channel * (255 - a) + colour * a) / 255; the alpha byte blends towards opaque.
void BlendRow(uint32_t* row, int count, SDL_Color c) {
  const uint32_t inv = 255u - c.a;
  const uint32_t add[4] = {uint32_t{c.b} * c.a, uint32_t{c.g} * c.a, uint32_t{c.r} * c.a, 255u * c.a};
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i by = _mm_set1_epi16(static_cast<short>(inv));
  // The colour's share plus the rounding of the division, per channel, for two pixels.
  const __m128i plus = _mm_setr_epi16(static_cast<short>(add[0] + 128), static_cast<short>(add[1] + 128),
                                      static_cast<short>(add[2] + 128), static_cast<short>(add[3] + 128),
                                      static_cast<short>(add[0] + 128), static_cast<short>(add[1] + 128),
                                      static_cast<short>(add[2] + 128), static_cast<short>(add[3] + 128));
  auto blend = [&](__m128i v) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, by), plus);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; x + 4 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i lo = blend(_mm_unpacklo_epi8(v, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < count; ++x) {
    const uint32_t p = row[x];
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) out |= Div255(((p >> (8 * ch)) & 0xffu) * inv + add[ch]) << (8 * ch);
    row[x] = out;
  }
}

}  // namespace

bool SdlSolidFill::Fill(const SDL_Rect& area, SDL_Color color) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00ff0000u ||
      surface->format->Gmask != 0x0000ff00u || surface->format->Bmask != 0x000000ffu)
    return false;
  // Drawing coordinates start at the viewport's corner; the clip is in the same coordinates.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_Rect target = area;
  if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_IntersectRect(&target, &clip, &target) == SDL_FALSE) return true;
  }
  target.x += viewport.x;
  target.y += viewport.y;
  const SDL_Rect bounds{viewport.x, viewport.y, std::min(viewport.w, surface->w - viewport.x),
                        std::min(viewport.h, surface->h - viewport.y)};
  if (SDL_IntersectRect(&target, &bounds, &target) == SDL_FALSE) return true;
  // What was drawn before the fill lies under it.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = target.y; y < target.y + target.h; ++y) {
    BlendRow(reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface->pitch) + target.x, target.w,
             color);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace mageborn::engine
