/*
 * Keeps drawn pictures as SDL textures, so that a costly drawing asked for again becomes a few
 * copies. Find paints through the SDL renderer and FindPainted into a pixel buffer; both go
 * through Lookup, which decides whether to build now and drops the oldest pictures when too many
 * pixels are held. Larger pictures are split by Classify into opaque and mixed runs, and DrawPart
 * copies the opaque ones without blending. A null result means there is no picture to use for this
 * request.
 */
#include "engine/render/SdlDrawCache.h"

#include <algorithm>

namespace mageborn::engine {

namespace {

constexpr size_t kCapacity = 4096;
// Making a picture costs about as much as drawing it directly once, plus a read-back for big
// ones; a budget per frame keeps a new screen from stalling.
constexpr int kBuildsPerFrame = 256;
constexpr int kBuildPixelsPerFrame = 2 * 1280 * 720;
constexpr int kMaxPixels = 4096 * 2048;
// What all pictures together may hold: every map and screen leaves its own behind, so without a
// bound a long session only grows. Eight screens' worth keeps the current place and the last one.
constexpr size_t kMaxHeldPixels = 8 * 1280 * 720;
// Below this a picture is one blended run: splitting it would cost more calls than it saves.
constexpr int kClassifyPixels = 128 * 128;
constexpr int kTileW = 64;
constexpr int kTileH = 16;

enum class Cover { Clear, Opaque, Mixed };

}  // namespace

SdlDrawCache::SdlDrawCache(SDL_Renderer* renderer)
    : renderer_(renderer), entries_(kCapacity, [this](Entry& e) {
        // An entry that is only counting requests has no texture and added nothing to heldPixels_.
        if (e.picture.texture == nullptr) return;
        SDL_DestroyTexture(e.picture.texture);
        heldPixels_ -= static_cast<size_t>(e.picture.width) * static_cast<size_t>(e.picture.height);
      }) {}

// Cleared here, while the members the entry callback uses still exist.
SdlDrawCache::~SdlDrawCache() { entries_.Clear(); }

const SdlDrawCache::Picture* SdlDrawCache::Find(const DrawCacheKey& key, int width, int height,
                                                const std::function<void()>& paint) {
  return Lookup(key, width, height, [&](Picture& out) { return Make(out, width, height, paint); });
}

const SdlDrawCache::Picture* SdlDrawCache::FindPainted(const DrawCacheKey& key, int width, int height,
                                                       const PixelPaint& paint) {
  return Lookup(key, width, height, [&](Picture& out) { return MakePainted(out, width, height, paint); });
}

const SdlDrawCache::Picture* SdlDrawCache::Lookup(const DrawCacheKey& key, int width, int height,
                                                  const std::function<bool(Picture&)>& make) {
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) return nullptr;
  Entry* e = entries_.Find(key);
  if (e == nullptr) e = &entries_.Insert(key, Entry{0, {}});
  if (e->picture.texture != nullptr) return &e->picture;
  // The first request only counts and the second builds, so a drawing needed once costs no
  // texture; in a rehearsal the first one builds. A request turned away by the budget has still
  // been counted, so a later one builds as soon as the budget allows.
  if (++e->requests < (rehearsing_ ? 1 : 2) || builds_ >= kBuildsPerFrame ||
      buildPixels_ + width * height > kBuildPixelsPerFrame) {
    ++misses_;
    return nullptr;
  }
  ++builds_;
  buildPixels_ += width * height;
  if (!make(e->picture)) {
    // Keep asking for it as a miss would only repeat the failure.
    e->requests = -1000000;
    return nullptr;
  }
  // Added only after a successful build, with the same product the entry callback subtracts. The
  // loop below stops at one entry, so the picture being returned stays.
  heldPixels_ += static_cast<size_t>(width) * static_cast<size_t>(height);
  // The new picture is the most recent: the oldest ones go first.
  while (heldPixels_ > kMaxHeldPixels && entries_.size() > 1) entries_.RemoveOldest();
  return &e->picture;
}

// Paints into a texture set as render target, in the middle of the caller's frame. The target,
// clip and draw blend mode are therefore read first and put back at the end.
bool SdlDrawCache::Make(Picture& out, int width, int height, const std::function<void()>& paint) {
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (tex == nullptr) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
  if (SDL_SetRenderTarget(renderer_, tex) != 0) {
    // The target was not switched, so the texture is all there is to undo.
    SDL_DestroyTexture(tex);
    return false;
  }
  // The caller's clip was meant for another surface and would cut the picture.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  // A new target texture has undefined contents; after this, whatever paint leaves untouched is
  // transparent.
  SDL_RenderClear(renderer_);
  paint();
  out = {tex, width, height, {}, {}};
  if (width * height >= kClassifyPixels) {
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Reads from the current target, so it must come before the old one is put back. If it fails,
    // the picture simply stays unsplit.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width * 4) == 0) {
      Classify(out);
    }
  }
  // Small, unread and fully clear pictures have no runs yet; one blended run over the whole area
  // covers them.
  if (out.opaque.empty() && out.mixed.empty()) out.mixed.push_back({0, 0, width, height});
  // The target goes back before the clip, because SDL sets a clip on the current target.
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

bool SdlDrawCache::MakePainted(Picture& out, int width, int height, const PixelPaint& paint) {
  // The buffer is shared between builds, so it is zeroed first: pixels that paint skips come out
  // transparent and not as leftovers.
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  paint(pixels_.data(), width, height);
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (tex == nullptr) return false;
  if (SDL_UpdateTexture(tex, nullptr, pixels_.data(), width * 4) != 0) {
    SDL_DestroyTexture(tex);
    return false;
  }
  out = {tex, width, height, {}, {}};
  if (width * height >= kClassifyPixels) Classify(out);
  if (out.opaque.empty() && out.mixed.empty()) out.mixed.push_back({0, 0, width, height});
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

// Sorts tiles of 64x16 by their alpha and joins equal neighbours in a row into runs; clear runs
// are left out, so they cost nothing to draw. It reads pixels_, which must hold this very picture.
// In a picture 200 wide, two opaque tiles and then mixed ones give an opaque run at x 0, width
// 128, and a mixed run at x 128, width 72.
void SdlDrawCache::Classify(Picture& picture) {
  const int w = picture.width;
  const int h = picture.height;
  for (int ty = 0; ty < h; ty += kTileH) {
    const int th = std::min(kTileH, h - ty);
    Cover runCover = Cover::Clear;
    int runStart = 0;
    auto close = [&](int end) {
      if (end <= runStart || runCover == Cover::Clear) return;
      std::vector<SDL_Rect>& runs = runCover == Cover::Opaque ? picture.opaque : picture.mixed;
      // A run right below one of the same span grows that one: an opaque sky is one copy.
      for (auto it = runs.rbegin(); it != runs.rend() && it->y + it->h >= ty; ++it) {
        // Start and width must both match, so the grown run stays a rectangle of one kind: runs
        // 128 wide at y 0 and y 16 become one of height 32.
        if (it->x == runStart && it->w == end - runStart && it->y + it->h == ty) {
          it->h += th;
          return;
        }
      }
      runs.push_back({runStart, ty, end - runStart, th});
    };
    for (int tx = 0; tx < w; tx += kTileW) {
      const int tw = std::min(kTileW, w - tx);
      bool anyClear = false;
      bool anyOpaque = false;
      bool anyPartial = false;
      for (int y = ty; y < ty + th && !anyPartial; ++y) {
        const uint32_t* row = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = tx; x < tx + tw; ++x) {
          // In ARGB8888 the top byte is alpha.
          const uint32_t a = row[x] >> 24;
          if (a == 0) anyClear = true;
          else if (a == 255) anyOpaque = true;
          else anyPartial = true;
        }
      }
      // Clear and opaque pixels in one tile also make it mixed: copied without blending, the clear
      // ones would overwrite what lies behind.
      const Cover c = anyPartial || (anyClear && anyOpaque) ? Cover::Mixed : anyOpaque ? Cover::Opaque : Cover::Clear;
      if (c != runCover) {
        // Ends the run under its old cover, so it must come before the two assignments.
        close(tx);
        runCover = c;
        runStart = tx;
      }
    }
    // The last run of a row has no change of cover to end it.
    close(w);
  }
}

// Draws at the picture's own scale from its top-left corner; a smaller target size crops it and
// does not shrink it.
void SdlDrawCache::DrawPart(const Picture& p, const SDL_Rect& at, SDL_Color tint) {
  SDL_SetTextureColorMod(p.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(p.texture, tint.a);
  // Opaque runs only stay opaque under an opaque tint.
  const bool copyOpaque = tint.a == 255;
  auto copy = [&](const SDL_Rect& run) {
    // With a target 100 wide, a run at x 64 of width 128 is cut to 36, and one starting at 100 or
    // beyond is skipped.
    const SDL_Rect r{run.x, run.y, std::min(run.w, at.w - run.x), std::min(run.h, at.h - run.y)};
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Rect dst{at.x + r.x, at.y + r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, p.texture, &r, &dst);
  };
  if (copyOpaque && !p.opaque.empty()) {
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& r : p.opaque) copy(r);
    // The mixed runs below need blending again.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  } else {
    for (const SDL_Rect& r : p.opaque) copy(r);
  }
  for (const SDL_Rect& r : p.mixed) copy(r);
}

}  // namespace mageborn::engine
