#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RendererBase.h"
#include "engine/render/SdlDrawCache.h"
#include "engine/render/SdlQuadBlitter.h"
#include "engine/render/SdlShapePainter.h"
#include "engine/render/SdlSolidFill.h"
#include "engine/render/TextMeasurer.h"

namespace mageborn::engine {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Points of a rounded rectangle (or a circle, when the radius is half the size), clockwise.
std::vector<Vec2> RoundedOutline(const Rect& r, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  std::vector<Vec2> pts;
  if (radius < 0.5f) return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  const int seg = std::clamp(static_cast<int>(radius * 0.6f), 3, 16);
  const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius},
                           {r.xMax() - radius, r.yMax() - radius},
                           {r.x + radius, r.yMax() - radius},
                           {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    for (int i = 0; i <= seg; ++i) {
      const float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * mathf::kDeg2Rad;
      pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
    }
  }
  return pts;
}

std::vector<Vec2> CirclePoints(Vec2 c, float radius) {
  const int seg = std::clamp(static_cast<int>(radius * 0.8f), 12, 96);
  std::vector<Vec2> pts(static_cast<size_t>(seg));
  for (int i = 0; i < seg; ++i) {
    const float a = 2.0f * mathf::kPi * static_cast<float>(i) / static_cast<float>(seg);
    pts[static_cast<size_t>(i)] = {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
  }
  return pts;
}

// Signed area, positive for counter-clockwise on a y-up plane (clockwise on screen).
float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 p = pts[i];
    const Vec2 q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Outward miter directions at each corner of a closed outline, of length 1/cos(half angle) so
// an offset band keeps its width at the corners (bounded for sharp spikes).
std::vector<Vec2> OutwardMiters(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  const float flip = SignedArea(pts) >= 0 ? 1.0f : -1.0f;
  auto edgeNormal = [&](Vec2 a, Vec2 b) {
    const Vec2 d = (b - a).Normalized();
    return Vec2{d.y, -d.x} * flip;
  };
  std::vector<Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 n0 = edgeNormal(pts[(i + n - 1) % n], pts[i]);
    const Vec2 n1 = edgeNormal(pts[i], pts[(i + 1) % n]);
    Vec2 m = (n0 + n1).Normalized();
    const float c = Vec2::Dot(m, n1);
    out[i] = c > 0.25f ? m / c : m * 4.0f;
  }
  return out;
}

// Triangles of a simple polygon by ear clipping; small outlines only, so O(n^2) is fine.
std::vector<int> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> idx(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) idx[i] = static_cast<int>(i);
  const float sign = SignedArea(pts) >= 0 ? 1.0f : -1.0f;
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  std::vector<int> tris;
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const Vec2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)], c = pts[static_cast<size_t>(ic)];
      if (cross(a, b, c) * sign <= 0) continue;  // reflex corner
      bool inside = false;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        const Vec2 p = pts[static_cast<size_t>(j)];
        if (cross(a, b, p) * sign >= 0 && cross(b, c, p) * sign >= 0 && cross(c, a, p) * sign >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple; draw what we have
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return tris;
}

struct RasterText {
  SDL_Texture* texture = nullptr;
  TextMetrics metrics;
};

class SdlRenderer final : public RendererBase {
 public:
  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, Vec2 reference, bool ownsVideo)
      : window_(window),
        renderer_(renderer),
        reference_(reference),
        ownsVideo_(ownsVideo),
        measurer_(fonts_),
        texts_(1024, [](RasterText& t) {
          if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        }) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Only the software renderer pays per pixel for scaling and rasterising; a GPU does not.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      cache_ = std::make_unique<SdlDrawCache>(renderer_);
      quads_ = std::make_unique<SdlQuadBlitter>(renderer_);
      fills_ = std::make_unique<SdlSolidFill>(window_, renderer_);
      shapes_ = std::make_unique<SdlShapePainter>(renderer_);
    }
    OnWindowResized();
    if (shapes_) shapes_->Reserve(static_cast<int>(output_.x), static_cast<int>(output_.y));
  }

  ~SdlRenderer() override {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (nowhere_ != nullptr) SDL_DestroyTexture(nowhere_);
    texts_.Clear();
    cache_.reset();
    quads_.reset();
    fills_.reset();
    shapes_.reset();
    for (SDL_Surface* s : surfaces_) {
      if (s != nullptr) SDL_FreeSurface(s);
    }
    for (SDL_Texture* t : textures_) {
      if (t != nullptr) SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool headless() const override { return false; }
  uint32_t windowId() const override { return SDL_GetWindowID(window_); }
  void SetResources(const Resources* resources) override { resources_ = resources; }

  Vec2 windowPixels() const override {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 renderResolution() const override {
    return target_ != nullptr ? Vec2{static_cast<float>(targetW_), static_cast<float>(targetH_)} : windowPixels();
  }
  void SetRenderResolution(int width, int height) override {
    wantW_ = std::max(width, 0);
    wantH_ = std::max(height, 0);
    OnWindowResized();
  }

  void OnWindowResized() override {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;
    UpdateTarget(w, h);
    // Keep the reference height on wide windows and the reference width on tall ones, so the
    // canvas always covers the window without bars.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect >= reference_.x / reference_.y) {
      output_ = {std::round(reference_.y * aspect), reference_.y};
    } else {
      output_ = {reference_.x, std::round(reference_.x / aspect)};
    }
    windowScale_ = static_cast<float>(w) / output_.x;
    if (target_ != nullptr) {
      // The frame's target gets this scale when each frame begins; the window only takes the copy.
      scale_ = static_cast<float>(targetW_) / output_.x;
      SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    } else {
      scale_ = windowScale_;
      SDL_RenderSetScale(renderer_, scale_, scale_);
    }
    ApplyClip();
  }

  Vec2 WindowToOutput(Vec2 p) const override {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Window points may differ from renderer pixels on high-density screens.
    const float density = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    return p * (density / windowScale_);
  }

  void BeginFrame(Color clear) override {
    ResetFrame();
    ++frame_;
    TrimTextures();
    if (cache_) cache_->BeginFrame();
    if (target_ != nullptr) {
      SDL_SetRenderTarget(renderer_, target_);
      SDL_RenderSetScale(renderer_, scale_, scale_);
      ApplyClip();
    }
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }
  void Present() override {
    if (cache_) stats_.pictureMisses = cache_->misses();
    if (target_ != nullptr) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
  }
  RendererHoldings holdings() const override {
    RendererHoldings h{byPath_.size(), texts_.size(), cache_ ? cache_->size() : 0, texturePixels_, 0};
    if (cache_) h.picturePixels = cache_->heldPixels();
    return h;
  }

  Texture LoadTexture(std::string_view path) override {
    if (path.empty()) return {};  // "no picture" is a valid choice, not an error
    std::string key(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    Texture t;
    std::optional<std::filesystem::path> file;
    SDL_Surface* pixels = nullptr;
    if (resources_ != nullptr) file = resources_->Resolve(path, {"", ".png"});
    if (!file) {
      Log::Warning("render: no picture at '{}'", key);
    } else if (SDL_Texture* tex = ReadPicture(*file, pixels)) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_QueryTexture(tex, nullptr, nullptr, &t.width, &t.height);
      textures_.push_back(tex);
      surfaces_.push_back(pixels);
      files_.push_back(*file);
      lastUse_.push_back(frame_);
      texturePixels_ += static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
      t.id = static_cast<uint32_t>(textures_.size());
    } else {
      Log::Warning("render: cannot read picture {}: {}", file->string(), IMG_GetError());
    }
    byPath_.emplace(std::move(key), t);
    return t;
  }

  // The software renderer also hands the quad blitter the pixels it samples itself. A software
  // texture is a block of pixels in memory already: made streaming, its own block is reached
  // through a lock and the blitter's surface is laid over it, so each picture is held once.
  SDL_Texture* ReadPicture(const std::filesystem::path& file, SDL_Surface*& keep) {
    keep = nullptr;
    DiskReads::Note("picture", file.string());
    if (!quads_) return IMG_LoadTexture(renderer_, file.string().c_str());
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return nullptr;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex != nullptr && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
      const size_t row = static_cast<size_t>(argb->w) * 4;
      for (int y = 0; y < argb->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch, row);
      }
      SDL_UnlockTexture(tex);
      keep = SDL_CreateRGBSurfaceWithFormatFrom(pixels, argb->w, argb->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
    if (keep == nullptr) {
      // No streaming texture here: the texture from the surface, and the surface kept beside it.
      if (tex != nullptr) SDL_DestroyTexture(tex);
      tex = SDL_CreateTextureFromSurface(renderer_, argb);
      if (tex == nullptr) {
        SDL_FreeSurface(argb);
        return nullptr;
      }
      keep = argb;
      return tex;
    }
    SDL_FreeSurface(argb);
    return tex;
  }

  void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, const DrawParams& params) override {
    SDL_Texture* tex = Get(texture);
    if (tex == nullptr || Culled(RotatedBounds(dest, params.rotation, params.pivot))) return;
    CountDraw();
    CopyTexture(texture, tex, source, dest, params);
  }

  void CopyTexture(const Texture& texture, SDL_Texture* tex, const Rect& source, const Rect& dest,
                   const DrawParams& params) {
    const SDL_Color tint = ToSdl(params.tint);
    if (tint.a == 0) return;  // counted like the headless renderer does, but nothing to blend
    const SDL_Rect src = SourceRect(texture, source);
    const bool turned = std::fabs(params.rotation) >= 1e-3f;
    const SDL_FRect dst =
        cache_ && !turned ? ForBlitter(PixelSpan(dest)) : SDL_FRect{dest.x, dest.y, dest.width, dest.height};
    const SDL_FPoint centre{dest.width * params.pivot.x, dest.height * params.pivot.y};
    const int flip = (params.flipX ? SDL_FLIP_HORIZONTAL : 0) | (params.flipY ? SDL_FLIP_VERTICAL : 0);
    if (const SdlDrawCache::Picture* p = CachedCopy(texture, tex, src, dest, flip, tint)) {
      if (!turned) {
        cache_->DrawPart(*p, PixelSpan(dest), kOpaqueWhite);
        return;
      }
      // Scaled, flipped and tinted already: only the rotation is left for the blitter, which
      // would otherwise scale to the same whole pixels first.
      SDL_SetTextureColorMod(p->texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(p->texture, 255);
      const SDL_FRect at{dest.x, dest.y, static_cast<float>(p->width), static_cast<float>(p->height)};
      SDL_RenderCopyExF(renderer_, p->texture, nullptr, &at, params.rotation, &centre, SDL_FLIP_NONE);
      return;
    }
    Tint(tex, params.tint);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, params.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
  }

  SDL_Rect ClipArea() const {
    const Rect clip = Intersect(currentClip(), {0, 0, output_.x, output_.y});
    return {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
            static_cast<int>(std::ceil(clip.xMax())) - static_cast<int>(std::floor(clip.x)),
            static_cast<int>(std::ceil(clip.yMax())) - static_cast<int>(std::floor(clip.y))};
  }

  void DrawNineSlice(const Texture& texture, const Rect& source, const NineSliceBorders& b, const Rect& dest,
                     Color tint, float borderScale) override {
    SDL_Texture* tex = Get(texture);
    if (tex == nullptr || Culled(dest)) return;
    CountDraw();
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    if (cache_ && scale_ == 1.0f) {
      const Rect local = Local(dest);
      const SDL_Rect s = SourceRect(texture, source);
      // The drawn size is part of the picture: two panels of one texture differ only by it.
      const DrawCacheKey key{
          2,
          {static_cast<int32_t>(texture.id), s.x, s.y, s.w, s.h, Fixed(b.left), Fixed(b.top), Fixed(b.right),
           Fixed(b.bottom), Fixed(borderScale), FixedPair(local), Packed(c), Fixed(local.width), Fixed(local.height)}};
      const SdlDrawCache::Picture* p = cache_->Find(key, CeilPixels(local.xMax()), CeilPixels(local.yMax()), [&] {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        Tint(tex, tint);
        NineSliceCopies(texture, tex, source, b, local, borderScale);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      });
      if (p != nullptr) {
        cache_->Draw(*p, static_cast<int>(std::floor(dest.x)), static_cast<int>(std::floor(dest.y)), kOpaqueWhite);
        return;
      }
    }
    Tint(tex, tint);
    NineSliceCopies(texture, tex, source, b, dest, borderScale);
  }

  void NineSliceCopies(const Texture& texture, SDL_Texture* tex, const Rect& source, const NineSliceBorders& b,
                       const Rect& dest, float borderScale) {
    const SDL_Rect s = SourceRect(texture, source);
    // Corners shrink together when the target is smaller than they are.
    float k = borderScale;
    const float needW = (b.left + b.right) * k;
    const float needH = (b.top + b.bottom) * k;
    if (needW > dest.width && needW > 0) k *= dest.width / needW;
    if (needH > dest.height && needH > 0) k = std::min(k, borderScale * dest.height / needH);
    const float sx[4] = {0, b.left, static_cast<float>(s.w) - b.right, static_cast<float>(s.w)};
    const float sy[4] = {0, b.top, static_cast<float>(s.h) - b.bottom, static_cast<float>(s.h)};
    const float dx[4] = {dest.x, dest.x + b.left * k, dest.xMax() - b.right * k, dest.xMax()};
    const float dy[4] = {dest.y, dest.y + b.top * k, dest.yMax() - b.bottom * k, dest.yMax()};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        const SDL_Rect src{s.x + static_cast<int>(sx[col]), s.y + static_cast<int>(sy[row]),
                           static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
        const Rect piece{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (src.w <= 0 || src.h <= 0 || piece.width <= 0 || piece.height <= 0) continue;
        // On the software renderer the slices meet on whole pixels, without a seam between them.
        const SDL_FRect dst =
            cache_ ? ForBlitter(PixelSpan(piece)) : SDL_FRect{piece.x, piece.y, piece.width, piece.height};
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
      }
    }
  }

  void DrawGeometry(const Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
    if (vertices.empty()) return;
    std::vector<Vec2> pts;
    pts.reserve(vertices.size());
    for (const Vertex& v : vertices) pts.push_back(v.position);
    if (Culled(PointsBounds(pts.data(), pts.size()))) return;
    CountDraw();
    SDL_Texture* tex = Get(texture);
    Rect source;
    Rect dest;
    DrawParams params;
    Slant slant;
    const QuadShape shape = cache_ && tex != nullptr && scale_ == 1.0f
                                ? ReadQuad(texture, vertices, indices, source, dest, params, slant)
                                : QuadShape::None;
    if (shape == QuadShape::Upright) {
      CopyTexture(texture, tex, source, dest, params);
      return;
    }
    if (shape == QuadShape::Slanted && surfaces_[texture.id - 1] != nullptr) {
      const SDL_Color c = ToSdl(slant.color);
      if (c.a == 0) return;
      if (quads_->Draw(*surfaces_[texture.id - 1], slant.origin, slant.alongU, slant.alongV, slant.uv0, slant.du,
                       slant.dv, c, ClipArea())) {
        return;
      }
    }
    if (tex != nullptr) Tint(tex, Color::White());
    geometry_.clear();
    for (const Vertex& v : vertices)
      geometry_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    SDL_RenderGeometry(renderer_, tex, geometry_.data(), static_cast<int>(geometry_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
  }

  void FillRect(const Rect& r, Color color) override {
    if (Culled(r)) return;
    CountDraw();
    const SDL_Color c = ToSdl(color);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    // The whole pixels the blitter would fill.
    const SDL_Rect whole{static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.width), 1),
                         std::max(static_cast<int>(r.height), 1)};
    // Straight into the window's pixels only while drawing the frame there, not into a cached
    // picture or a lower-resolution target.
    if (fills_ && mode == SDL_BLENDMODE_BLEND && c.a < 255 && SDL_GetRenderTarget(renderer_) == nullptr &&
        scale_ == 1.0f && whole.w * whole.h >= SdlSolidFill::kMinPixels && fills_->Fill(whole, c))
      return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect f{r.x, r.y, r.width, r.height};
    // An opaque fill replaces what is under it: no blending needed, which the blitter does per
    // pixel even at full alpha.
    if (c.a == 255 && mode == SDL_BLENDMODE_BLEND) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &f);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_RenderFillRectF(renderer_, &f);
  }

  void DrawRect(const Rect& r, Color color, float t) override {
    if (Culled(r)) return;
    CountDraw();
    SetColor(color);
    const SDL_FRect sides[4] = {{r.x, r.y, r.width, t},
                                {r.x, r.yMax() - t, r.width, t},
                                {r.x, r.y + t, t, r.height - 2 * t},
                                {r.xMax() - t, r.y + t, t, r.height - 2 * t}};
    SDL_RenderFillRectsF(renderer_, sides, 4);
  }

  void FillRoundedRect(const Rect& r, float radius, Color color) override {
    CachedShape(3, r, radius, 0, color, [&](const Rect& at) { return RoundedOutline(at, radius); });
  }
  void DrawRoundedRect(const Rect& r, float radius, Color color, float t) override {
    CachedShape(4, r, radius, t, color, [&](const Rect& at) { return RoundedOutline(at, radius); });
  }
  void FillCircle(Vec2 c, float radius, Color color) override {
    CachedShape(5, {c.x - radius, c.y - radius, radius * 2, radius * 2}, radius, 0, color,
                [&](const Rect& at) { return CirclePoints(at.center(), radius); });
  }
  void DrawCircle(Vec2 c, float radius, Color color, float t) override {
    CachedShape(6, {c.x - radius, c.y - radius, radius * 2, radius * 2}, radius, t, color,
                [&](const Rect& at) { return CirclePoints(at.center(), radius); });
  }

  void FillPolygon(std::span<const Vec2> points, Color color) override {
    FillShape(std::vector<Vec2>(points.begin(), points.end()), color, true);
  }
  void DrawPolygon(std::span<const Vec2> points, Color color, float t) override {
    Outline(std::vector<Vec2>(points.begin(), points.end()), color, t);
  }

  void DrawLine(Vec2 a, Vec2 b, Color color, float t) override {
    const Vec2 pts[2] = {a, b};
    if (Culled(PointsBounds(pts, 2))) return;
    CountDraw();
    const Uint8 cr = Channel(color.r), cg = Channel(color.g), cb = Channel(color.b), ca = Channel(color.a);
    const auto x1 = static_cast<Sint16>(std::lround(a.x)), y1 = static_cast<Sint16>(std::lround(a.y));
    const auto x2 = static_cast<Sint16>(std::lround(b.x)), y2 = static_cast<Sint16>(std::lround(b.y));
    if (t <= 1.5f) {
      // Wu's lines from the primitives library are the best hairlines.
      aalineRGBA(renderer_, x1, y1, x2, y2, cr, cg, cb, ca);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    // Thick: a quad with feathered long edges.
    const Vec2 d = (b - a).Normalized();
    const Vec2 nrm{-d.y, d.x};
    const float h = t * 0.5f;
    const SDL_Color core{cr, cg, cb, ca};
    const SDL_Color clear{cr, cg, cb, 0};
    geometry_.clear();
    for (float off : {-h - 0.5f, -h + 0.5f, h - 0.5f, h + 0.5f}) {
      const bool edge = std::fabs(off) > h;
      for (Vec2 p : {a + nrm * off, b + nrm * off}) geometry_.push_back({{p.x, p.y}, edge ? clear : core, {0, 0}});
    }
    static constexpr int kBand[18] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6};
    SDL_RenderGeometry(renderer_, nullptr, geometry_.data(), 8, kBand, 18);
  }

  TextMetrics MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override {
    return measurer_.Measure(text, style, wrapWidth);
  }

  void DrawText(std::string_view text, const Rect& box, const TextStyle& style) override {
    if (text.empty()) return;
    TextKey key = MakeTextKey(text, style, box.width);
    // Set at the window's density, so enlarged windows get sharp glyphs, not stretched ones.
    key.rasterScale = RasterScale();
    RasterText* raster = texts_.Find(key);
    if (raster != nullptr) {
      ++stats_.textCacheHits;
    } else {
      ++stats_.textRasterized;
      const float wrap = key.wrapWidth;
      const float density = key.rasterScale;
      const TextStyle opaque = key.style;
      raster = &texts_.Insert(std::move(key), Rasterise(text, opaque, wrap, density));
    }
    if (raster->texture == nullptr) return;
    const Rect dest = PlaceBlock(box, raster->metrics.size, style);
    if (Culled(dest)) return;
    CountDraw();
    SDL_SetTextureAlphaMod(raster->texture, Channel(style.color.a));
    const SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopyF(renderer_, raster->texture, nullptr, &dst);
  }

  void PreloadText(const TextStyle& style) override {
    // Measured at the output size, set at the window's density: both fonts are needed.
    fonts_.Get(style.size, style.bold);
    const float density = RasterScale();
    const int rasterSize = std::max(1, static_cast<int>(static_cast<float>(style.size) * density + 0.5f));
    fonts_.Get(rasterSize, style.bold);
    if (const int outline = ScaledOutline(style, density); outline > 0) fonts_.Get(rasterSize, style.bold, outline);
  }

  float RasterScale() const { return std::fabs(scale_ - 1.0f) < 0.05f ? 1.0f : std::round(scale_ * 20.0f) / 20.0f; }

  bool SaveScreenshot(const std::filesystem::path& path) override {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Taken before Present: a frame drawn at a lower resolution is read at that size.
    if (target_ != nullptr) {
      w = targetW_;
      h = targetH_;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0;
    if (ok) {
      std::error_code ec;
      if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
      ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    }
    if (!ok) Log::Error("render: cannot save screenshot {}: {}", path.string(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  static constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};
  static int32_t Packed(SDL_Color c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
                                static_cast<uint32_t>(c.b) << 8 | c.a);
  }
  // Cache keys hold sizes and pixel fractions in 1/64ths.
  static int32_t Fixed(float v) { return static_cast<int32_t>(std::lround(v * 64.0f)); }
  static int32_t FixedPair(const Rect& local) { return Fixed(local.x) | Fixed(local.y) << 8; }
  static int CeilPixels(float v) { return static_cast<int>(std::ceil(v - 1e-4f)); }
  // The rect moved to the cached picture's own pixels: only its fraction of a pixel is left.
  static Rect Local(const Rect& r) { return {r.x - std::floor(r.x), r.y - std::floor(r.y), r.width, r.height}; }

  // The drawn pixels of a rect (of the target, after the scale), from its edges: pieces that share
  // an edge (floor tiles, a panel's slices) meet with no gap, where cutting each one's position
  // and size on its own leaves a column of what is behind between them. An edge a rounding error
  // short of a whole pixel (one piece's end, the next one's start) counts as on it. At least one
  // pixel.
  SDL_Rect PixelSpan(const Rect& r) const {
    auto edge = [this](float v) { return static_cast<int>(std::floor(v * scale_ + 1e-3f)); };
    const int x0 = edge(r.x);
    const int y0 = edge(r.y);
    const int x1 = std::max(edge(r.xMax()), x0 + 1);
    const int y1 = std::max(edge(r.yMax()), y0 + 1);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // A span as the blitter takes it: it scales a rect and then cuts position and size towards
  // zero, so each is a quarter pixel past its whole value, away from zero.
  SDL_FRect ForBlitter(const SDL_Rect& span) const {
    auto past = [](int v) { return static_cast<float>(v) + (v < 0 ? -0.25f : 0.25f); };
    return {past(span.x) / scale_, past(span.y) / scale_, past(span.w) / scale_, past(span.h) / scale_};
  }

  // A texture drawn scaled or flipped, as a picture at its drawn size; null when there is none
  // (yet), when the draw is 1:1 and small anyway, or when the window is scaled.
  // The tint is part of the picture: the blitter's colour modulation costs several times more
  // than a plain blend, and tints (a monster kind's colour) rarely change.
  // A size of a fraction spans one pixel more or less as its position moves (a scrolling
  // backdrop): the picture is made at the larger and drawn cut to the span, so one picture
  // serves both. Two would double what the cache holds and, for a screen of big layers, push
  // it past its bound, to be rebuilt (and their pages mapped again) as the fraction turns.
  const SdlDrawCache::Picture* CachedCopy(const Texture& texture, SDL_Texture* tex, const SDL_Rect& src,
                                          const Rect& dest, int flip, SDL_Color tint) {
    if (!cache_ || scale_ != 1.0f) return nullptr;
    const SDL_Rect span = PixelSpan(dest);
    const int w = std::max(span.w, static_cast<int>(std::ceil(dest.width - 1e-3f)));
    const int h = std::max(span.h, static_cast<int>(std::ceil(dest.height - 1e-3f)));
    if (w == src.w && h == src.h && flip == 0 && w * h < 128 * 128) return nullptr;
    const DrawCacheKey key{1, {static_cast<int32_t>(texture.id), src.x, src.y, src.w, src.h, w, h, flip, Packed(tint)}};
    return cache_->Find(key, w, h, [&] {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(tex, tint.a);
      const SDL_Rect all{0, 0, w, h};
      SDL_RenderCopyEx(renderer_, tex, &src, &all, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    });
  }

  // Filled or outlined shapes rasterised once in their colour and then copied; `outline` gives
  // the shape's points for a placement of its bounds. The colour is part of the picture: the
  // blitter's colour modulation costs more than the copy itself.
  void CachedShape(int kind, const Rect& bounds, float radius, float thickness, Color color,
                   const std::function<std::vector<Vec2>(const Rect&)>& outline) {
    const bool filled = thickness <= 0;
    auto triangles = [&](const Rect& at) {
      if (filled) ShapeGeometry(outline(at), color, false);
      else OutlineGeometry(outline(at), color, thickness);
      SubmitGeometry();
    };
    if (!cache_ || scale_ != 1.0f) {
      if (filled) FillShape(outline(bounds), color, false);
      else Outline(outline(bounds), color, thickness);
      return;
    }
    const float margin = SdlShapePainter::Margin(thickness);
    const Rect grown{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin, bounds.height + 2 * margin};
    if (Culled(bounds)) return;
    const SDL_Color c = ToSdl(color);
    const Rect local = Local(grown);
    const DrawCacheKey key{
        kind,
        {Fixed(bounds.width), Fixed(bounds.height), Fixed(radius), Fixed(thickness), FixedPair(local), Packed(c)}};
    SdlShapePainter::Shape shape{
        {local.x + margin, local.y + margin, bounds.width, bounds.height}, radius, thickness, c};
    const SdlDrawCache::Picture* p =
        cache_->FindPainted(key, CeilPixels(local.xMax()), CeilPixels(local.yMax()),
                            [&](uint32_t* pixels, int w, int h) { SdlShapePainter::Paint(shape, pixels, w, h); });
    CountDraw();
    if (c.a == 0) return;
    if (p == nullptr) {
      shape.box = bounds;
      if (!shapes_->Draw(shape, ClipArea())) triangles(bounds);
      return;
    }
    cache_->Draw(*p, static_cast<int>(std::floor(grown.x)), static_cast<int>(std::floor(grown.y)), kOpaqueWhite);
  }

  // A textured quad with one colour that is an upright rect (maybe mirrored) is a copy to the
  // software blitter; any other parallelogram is sampled by the quad blitter. Both are several
  // times cheaper than the blitter's two triangles.
  enum class QuadShape { None, Upright, Slanted };
  struct Slant {
    Vec2 origin, alongU, alongV, uv0;
    float du = 0, dv = 0;
    Color color;
  };
  static QuadShape ReadQuad(const Texture& texture, std::span<const Vertex> v, std::span<const int> indices,
                            Rect& source, Rect& dest, DrawParams& params, Slant& slant) {
    const bool ok = ReadQuadCorners(v, indices);
    if (!ok) return QuadShape::None;
    const bool uFirst = v[1].uv.y == v[0].uv.y;
    const Vertex& a = uFirst ? v[1] : v[3];
    const Vertex& b = uFirst ? v[3] : v[1];
    const float du = a.uv.x - v[0].uv.x;
    const float dv = b.uv.y - v[0].uv.y;
    const Vec2 across = (a.position - v[0].position) * (du > 0 ? 1.0f : -1.0f);  // the texture's +x on screen
    const Vec2 down = (b.position - v[0].position) * (dv > 0 ? 1.0f : -1.0f);    // its +y
    const float w = across.Length();
    const float h = down.Length();
    if (w < 1e-3f || h < 1e-3f) return QuadShape::None;
    if (std::fabs(across.y) > 1e-3f * w || std::fabs(down.x) > 1e-3f * h) {
      slant = {v[0].position, a.position - v[0].position, b.position - v[0].position, v[0].uv, du, dv, v[0].color};
      return QuadShape::Slanted;
    }
    const float u0 = std::min(v[0].uv.x, a.uv.x);
    const float v0 = std::min(v[0].uv.y, b.uv.y);
    source = {u0 * static_cast<float>(texture.width), v0 * static_cast<float>(texture.height),
              std::fabs(du) * static_cast<float>(texture.width), std::fabs(dv) * static_cast<float>(texture.height)};
    const Vec2 centre = (v[0].position + v[2].position) * 0.5f;
    dest = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    params = {};
    params.tint = v[0].color;
    // The triangles would cover the pixels whose centres lie inside, so the rect snaps to the
    // nearest whole pixels.
    const float x0 = std::round(dest.x);
    const float y0 = std::round(dest.y);
    dest = {x0, y0, std::round(dest.xMax()) - x0, std::round(dest.yMax()) - y0};
    if (dest.width < 1 || dest.height < 1) return QuadShape::None;
    params.flipX = across.x < 0;
    params.flipY = down.y < 0;
    return QuadShape::Upright;
  }

  // Four corners in order, two triangles split along a diagonal, one colour, and texture
  // coordinates that run along the edges (a picture, not a warp).
  static bool ReadQuadCorners(std::span<const Vertex> v, std::span<const int> indices) {
    if (v.size() != 4 || indices.size() != 6) return false;
    // Two triangles over all four corners, split along a diagonal.
    int uses[4] = {0, 0, 0, 0};
    for (int i : indices) {
      if (i < 0 || i > 3) return false;
      ++uses[i];
    }
    const bool diagonal02 = uses[0] == 2 && uses[2] == 2 && uses[1] == 1 && uses[3] == 1;
    const bool diagonal13 = uses[1] == 2 && uses[3] == 2 && uses[0] == 1 && uses[2] == 1;
    if (!diagonal02 && !diagonal13) return false;
    for (int t = 0; t < 6; t += 3) {
      if (indices[t] == indices[t + 1] || indices[t] == indices[t + 2] || indices[t + 1] == indices[t + 2])
        return false;
    }
    const Color c = v[0].color;
    for (const Vertex& x : v) {
      if (!(x.color == c)) return false;
    }
    // Corner 0's neighbours are 1 and 3: one runs along u, the other along v.
    const bool uFirst = v[1].uv.y == v[0].uv.y;
    const Vertex& a = uFirst ? v[1] : v[3];
    const Vertex& b = uFirst ? v[3] : v[1];
    const float du = a.uv.x - v[0].uv.x;
    const float dv = b.uv.y - v[0].uv.y;
    if (a.uv.y != v[0].uv.y || b.uv.x != v[0].uv.x || std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return false;
    if (v[2].uv.x != a.uv.x || v[2].uv.y != b.uv.y) return false;
    return (v[2].position - (a.position + b.position - v[0].position)).Length() <= 0.05f;
  }

  SDL_Texture* Get(const Texture& t) {
    if (t.id == 0 || t.id > textures_.size()) return nullptr;
    const size_t i = t.id - 1;
    lastUse_[i] = frame_;
    if (textures_[i] == nullptr && !files_[i].empty()) {
      // Let go of while unused: read again under the same id.
      if (SDL_Texture* tex = ReadPicture(files_[i], surfaces_[i])) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        textures_[i] = tex;
        texturePixels_ += static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
      } else {
        files_[i].clear();
      }
    }
    return textures_[i];
  }

  // Pictures of places left behind pile up over a session. Past the budget the ones unused the
  // longest are let go (not those of the last second), and read again if they are drawn again.
  void TrimTextures() {
    // About three maps and the screens over them, 4 bytes a pixel (the quad blitter samples the
    // texture's own pixels).
    constexpr size_t kBudgetPixels = 6u * 1000 * 1000;
    constexpr uint64_t kRecentFrames = 60;
    if (texturePixels_ <= kBudgetPixels) return;
    std::vector<size_t> order;
    for (size_t i = 0; i < textures_.size(); ++i) {
      if (textures_[i] != nullptr && lastUse_[i] + kRecentFrames < frame_) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lastUse_[a] < lastUse_[b]; });
    for (size_t i : order) {
      if (texturePixels_ <= kBudgetPixels * 3 / 4) break;
      int w = 0, h = 0;
      SDL_QueryTexture(textures_[i], nullptr, nullptr, &w, &h);
      // The kept surface may lie over the texture's own pixels: it goes first.
      if (surfaces_[i] != nullptr) SDL_FreeSurface(surfaces_[i]);
      surfaces_[i] = nullptr;
      SDL_DestroyTexture(textures_[i]);
      textures_[i] = nullptr;
      texturePixels_ -= static_cast<size_t>(w) * static_cast<size_t>(h);
    }
  }
  static SDL_Rect SourceRect(const Texture& t, const Rect& s) {
    if (s.width <= 0 || s.height <= 0) return {0, 0, t.width, t.height};
    return {static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width), static_cast<int>(s.height)};
  }
  static void Tint(SDL_Texture* tex, Color tint) {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
  }
  void SetColor(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  }
  // One geometry call: the inside (a fan, or ear-clipped when it may be concave) and a
  // half-pixel feather around it that fades to clear, which is the anti-aliasing.
  void FillShape(const std::vector<Vec2>& pts, Color color, bool mayBeConcave) {
    if (pts.size() < 3 || Culled(PointsBounds(pts.data(), pts.size()))) return;
    CountDraw();
    ShapeGeometry(pts, color, mayBeConcave);
    SubmitGeometry();
  }
  void SubmitGeometry() {
    SDL_RenderGeometry(renderer_, nullptr, geometry_.data(), static_cast<int>(geometry_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  void ShapeGeometry(const std::vector<Vec2>& pts, Color color, bool mayBeConcave) {
    if (pts.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    const SDL_Color clear{c.r, c.g, c.b, 0};
    const std::vector<Vec2> miters = OutwardMiters(pts);
    const int n = static_cast<int>(pts.size());
    geometry_.clear();
    indices_.clear();
    for (int i = 0; i < n; ++i) {
      const Vec2 p = pts[static_cast<size_t>(i)] - miters[static_cast<size_t>(i)] * 0.5f;
      geometry_.push_back({{p.x, p.y}, c, {0, 0}});
    }
    for (int i = 0; i < n; ++i) {
      const Vec2 p = pts[static_cast<size_t>(i)] + miters[static_cast<size_t>(i)] * 0.5f;
      geometry_.push_back({{p.x, p.y}, clear, {0, 0}});
    }
    if (mayBeConcave) {
      indices_ = Triangulate(pts);
    } else {
      for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    }
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      indices_.insert(indices_.end(), {i, n + i, n + j, i, n + j, j});
    }
  }

  // A closed outline as a band of the given width with feathered edges.
  void Outline(const std::vector<Vec2>& pts, Color color, float t) {
    if (pts.size() < 3 || Culled(PointsBounds(pts.data(), pts.size()))) return;
    CountDraw();
    OutlineGeometry(pts, color, t);
    SubmitGeometry();
  }
  void OutlineGeometry(const std::vector<Vec2>& pts, Color color, float t) {
    if (pts.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    // Thinner than a pixel: a one-pixel band at reduced strength reads the same.
    const SDL_Color core{c.r, c.g, c.b, t < 1.0f ? static_cast<Uint8>(c.a * std::max(t, 0.0f)) : c.a};
    const SDL_Color clear{c.r, c.g, c.b, 0};
    const float h = std::max(t, 1.0f) * 0.5f;
    const float rows[4] = {-h - 0.5f, -h + 0.5f, h - 0.5f, h + 0.5f};
    const std::vector<Vec2> miters = OutwardMiters(pts);
    const int n = static_cast<int>(pts.size());
    geometry_.clear();
    indices_.clear();
    for (int row = 0; row < 4; ++row) {
      for (int i = 0; i < n; ++i) {
        const Vec2 p = pts[static_cast<size_t>(i)] + miters[static_cast<size_t>(i)] * rows[row];
        geometry_.push_back({{p.x, p.y}, row == 0 || row == 3 ? clear : core, {0, 0}});
      }
    }
    for (int row = 0; row < 3; ++row) {
      for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int a = row * n + i, b = row * n + j, a2 = (row + 1) * n + i, b2 = (row + 1) * n + j;
        indices_.insert(indices_.end(), {a, a2, b2, a, b2, b});
      }
    }
  }

  RasterText Rasterise(std::string_view text, const TextStyle& style, float wrapWidth, float density) {
    TextBlock block = LayoutText(text, style, wrapWidth, fonts_, density);
    RasterText out;
    // Metrics in output pixels; the texture itself is `density` times larger.
    out.metrics = {block.size / density, block.lines};
    const int w = std::max(1, static_cast<int>(block.size.x));
    const int h = std::max(1, static_cast<int>(block.size.y));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas == nullptr) return out;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    auto blit = [&](const TextBlock::Piece& p, int outline, Color color, bool blend) {
      const TextRun& run = block.runs[p.run];
      TTF_Font* font = fonts_.Get(run.size, run.bold, outline);
      if (font == nullptr || p.text.empty()) return;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), ToSdl(color));
      if (glyphs == nullptr) return;
      // The first layer is copied, not blended, so its soft edges keep their colour on the
      // transparent canvas.
      SDL_SetSurfaceBlendMode(glyphs, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_Rect at{static_cast<int>(p.x) - outline, static_cast<int>(p.y) - outline, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, canvas, &at);
      SDL_FreeSurface(glyphs);
    };
    const int outline = ScaledOutline(style, density);
    const bool outlined = outline > 0;
    if (outlined) {
      for (const auto& p : block.pieces) {
        const Color oc = style.outlineColor.WithAlpha(style.outlineColor.a * block.runs[p.run].color.a);
        blit(p, outline, oc, false);
      }
    }
    for (const auto& p : block.pieces) blit(p, 0, block.runs[p.run].color, outlined);
    out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    if (out.texture != nullptr) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(canvas);
    return out;
  }

  // A drawing target of the wanted size when it is smaller than the window; none otherwise.
  void UpdateTarget(int windowW, int windowH) {
    const bool lower = wantW_ > 0 && wantH_ > 0 && (wantW_ < windowW || wantH_ < windowH);
    const int tw = std::min(wantW_, windowW);
    const int th = std::min(wantH_, windowH);
    if (!lower || (target_ != nullptr && (tw != targetW_ || th != targetH_))) {
      if (target_ != nullptr) SDL_DestroyTexture(target_);
      target_ = nullptr;
    }
    if (!lower || target_ != nullptr) return;
    if (!SDL_RenderTargetSupported(renderer_)) {
      Log::Warning("render: this renderer cannot draw at a lower resolution; drawing at {}x{}", windowW, windowH);
      return;
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (target_ == nullptr) {
      Log::Warning("render: cannot make a {}x{} drawing target: {}", tw, th, SDL_GetError());
      return;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
    targetW_ = tw;
    targetH_ = th;
  }

  // A rehearsal draws into a one-pixel target: every draw still fills the caches on its way, and
  // the copies it ends in clip to nothing.
  void RehearsalChanged() override {
    if (cache_) cache_->SetRehearsing(rehearsing_);
    if (rehearsing_) {
      if (nowhere_ == nullptr) {
        nowhere_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
      }
      if (nowhere_ == nullptr) return;
      SDL_SetRenderTarget(renderer_, nowhere_);
      SDL_RenderSetScale(renderer_, scale_, scale_);
    } else {
      if (SDL_GetRenderTarget(renderer_) != nowhere_ || nowhere_ == nullptr) return;
      SDL_SetRenderTarget(renderer_, target_);
      if (target_ != nullptr) SDL_RenderSetScale(renderer_, scale_, scale_);
    }
    ApplyClip();
  }

  void ApplyClip() override {
    if (clips_.empty()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const Rect c = clips_.back();
    const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                     static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  Vec2 reference_;
  bool ownsVideo_;
  float scale_ = 1.0f;        // output pixels to the pixels drawn (of the target when there is one)
  float windowScale_ = 1.0f;  // output pixels to window pixels
  SDL_Texture* target_ = nullptr;
  SDL_Texture* nowhere_ = nullptr;  // where a rehearsal draws
  int targetW_ = 0;
  int targetH_ = 0;
  int wantW_ = 0;
  int wantH_ = 0;
  const Resources* resources_ = nullptr;
  FontLibrary fonts_;
  TextMeasurer measurer_;
  LruCache<TextKey, RasterText, TextKeyHash> texts_;
  std::vector<SDL_Texture*> textures_;
  std::unordered_map<std::string, Texture> byPath_;
  std::vector<SDL_Vertex> geometry_;
  std::vector<int> indices_;
  std::unique_ptr<SdlDrawCache> cache_;       // software renderer only
  std::unique_ptr<SdlQuadBlitter> quads_;     // software renderer only
  std::unique_ptr<SdlSolidFill> fills_;       // software renderer only
  std::unique_ptr<SdlShapePainter> shapes_;   // software renderer only
  std::vector<SDL_Surface*> surfaces_;        // by texture id, software renderer only
  std::vector<std::filesystem::path> files_;  // by texture id: where to read it again
  std::vector<uint64_t> lastUse_;             // by texture id: the frame it was last drawn in
  uint64_t frame_ = 0;
  size_t texturePixels_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> CreateSdlRenderer(const SdlRendererOptions& options) {
  // With no window wanted and no driver chosen, the offscreen driver needs no display at all.
  if (options.hidden && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Nobody sees a hidden window: without this SDL would show its surface through a GL
  // texture on every present, which costs more than drawing the frame.
  if (options.hidden) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("render: no video driver: {}", SDL_GetError());
    return nullptr;
  }
  Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowWidth, options.windowHeight, flags);
  if (window == nullptr) {
    Log::Error("render: cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  if (!options.software) {
    renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    Log::Error("render: cannot create a renderer: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info("render: {} renderer on the {} video driver", info.name, SDL_GetCurrentVideoDriver());
  return std::make_unique<SdlRenderer>(window, renderer, options.referenceSize, true);
}

}  // namespace mageborn::engine
