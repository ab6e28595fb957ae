#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LruCache.h"

namespace mageborn::engine {

// What a cached picture shows: a kind (scaled texture, nine-slice, shape...) and the numbers
// that make it differ (texture id, sizes, fractions of a pixel in 1/64ths).
struct DrawCacheKey {
  int kind = 0;
  std::array<int32_t, 14> values{};
  bool operator==(const DrawCacheKey&) const = default;
};

struct DrawCacheKeyHash {
  size_t operator()(const DrawCacheKey& k) const {
    size_t h = std::hash<int>{}(k.kind);
    for (int32_t v : k.values) h ^= std::hash<int32_t>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

// Pictures the software renderer would otherwise scale, slice or rasterise again every frame,
// kept at the size they are drawn so a frame only copies them 1:1. A picture is made on its
// second request, so sizes that change every frame (a popping button, a shrinking particle)
// never fill the cache. Big pictures are split into runs of fully transparent (skipped),
// fully opaque (copied without blending) and mixed (blended) tiles.
class SdlDrawCache {
 public:
  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::vector<SDL_Rect> opaque;  // runs copied without blending when the tint is opaque
    std::vector<SDL_Rect> mixed;   // runs blended
  };

  explicit SdlDrawCache(SDL_Renderer* renderer);
  ~SdlDrawCache();
  SdlDrawCache(const SdlDrawCache&) = delete;
  SdlDrawCache& operator=(const SdlDrawCache&) = delete;

  // Limits how many pictures one frame may make.
  void BeginFrame() {
    builds_ = 0;
    buildPixels_ = 0;
    misses_ = 0;
  }

  // The cached picture, or null when it is not (yet) worth making or cannot be made; the caller
  // then draws directly. `paint` draws the picture into a transparent target of width x height
  // at (0,0), with blending off; the render target and the clip are restored afterwards.
  const Picture* Find(const DrawCacheKey& key, int width, int height, const std::function<void()>& paint);
  // The same for a picture painted on the CPU: `paint` fills cleared ARGB8888 pixels (straight
  // alpha, `width` per row), which become the texture with no render target and no read-back.
  using PixelPaint = std::function<void(uint32_t* pixels, int width, int height)>;
  const Picture* FindPainted(const DrawCacheKey& key, int width, int height, const PixelPaint& paint);

  // Copies the picture with its top-left at (x, y), tinted (colour and alpha modulation).
  void Draw(const Picture& picture, int x, int y, SDL_Color tint) {
    DrawPart(picture, {x, y, picture.width, picture.height}, tint);
  }
  // Copies only the picture's top-left `at.w` x `at.h` pixels, to `at`.
  void DrawPart(const Picture& picture, const SDL_Rect& at, SDL_Color tint);

  // While on, a picture is made on its first request (still within the frame's budget).
  void SetRehearsing(bool on) { rehearsing_ = on; }

  // Requests this frame that found no picture (yet) and were drawn directly.
  int misses() const { return misses_; }
  size_t size() const { return entries_.size(); }
  size_t heldPixels() const { return heldPixels_; }

 private:
  struct Entry {
    int requests = 0;
    Picture picture;
  };
  // The entry's picture once it is worth making and `make` made it; counts the frame's budget.
  const Picture* Lookup(const DrawCacheKey& key, int width, int height, const std::function<bool(Picture&)>& make);
  bool Make(Picture& out, int width, int height, const std::function<void()>& paint);
  bool MakePainted(Picture& out, int width, int height, const PixelPaint& paint);
  void Classify(Picture& picture);

  SDL_Renderer* renderer_;
  LruCache<DrawCacheKey, Entry, DrawCacheKeyHash> entries_;
  int builds_ = 0;
  int misses_ = 0;
  int buildPixels_ = 0;
  size_t heldPixels_ = 0;
  bool rehearsing_ = false;
  std::vector<uint32_t> pixels_;
};

}  // namespace mageborn::engine
