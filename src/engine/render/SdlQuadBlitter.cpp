/*
 * Draws a textured parallelogram by inverse mapping: it bounds the shape by whole pixels within
 * the clip, works out which columns of each row lie inside, and samples the nearest texel for each
 * into a cleared buffer. The scratch texture then blends that buffer onto the screen in one go. A
 * false result means nothing was drawn here, and SdlRenderer::DrawGeometry then submits the
 * triangles instead.
 */
#include "engine/render/SdlQuadBlitter.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine {

namespace {
// Adding 127 before the division rounds to nearest, so 255 by 255 stays 255 and 128 by 128 gives
// 64.
inline uint32_t Scale(uint32_t c, uint32_t by) { return (c * by + 127) / 255; }
}  // namespace

bool SdlQuadBlitter::Draw(const SDL_Surface& pixels, Vec2 origin, Vec2 alongU, Vec2 alongV, Vec2 uv0, float du,
                          float dv, SDL_Color tint, const SDL_Rect& clip) {
  const float det = alongU.x * alongV.y - alongU.y * alongV.x;
  // A determinant near zero means the edges are parallel or have no length, so the mapping below
  // could not be inverted. The sampling loop also reads each texel as one 32-bit ARGB word.
  if (std::fabs(det) < 1e-6f || pixels.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Vec2 corners[4] = {origin, origin + alongU, origin + alongU + alongV, origin + alongV};
  float fx0 = corners[0].x, fy0 = corners[0].y, fx1 = fx0, fy1 = fy0;
  for (const Vec2& c : corners) {
    fx0 = std::min(fx0, c.x);
    fy0 = std::min(fy0, c.y);
    fx1 = std::max(fx1, c.x);
    fy1 = std::max(fy1, c.y);
  }
  // Pixels whose centres may lie inside.
  const int x0 = std::max(static_cast<int>(std::floor(fx0)), clip.x);
  const int y0 = std::max(static_cast<int>(std::floor(fy0)), clip.y);
  const int x1 = std::min(static_cast<int>(std::ceil(fx1)), clip.x + clip.w);
  const int y1 = std::min(static_cast<int>(std::ceil(fy1)), clip.y + clip.h);
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (w <= 0 || h <= 0) return true;  // nothing visible: done
  if (!scratch_.Reserve(w, h)) return false;
  // Pixels outside the parallelogram must stay transparent, and the buffer still holds the
  // previous draw.
  buffer_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);

  // Screen to parallelogram coordinates (s, t) in 0..1, stepped per pixel.
  const float sdx = alongV.y / det, sdy = -alongV.x / det;
  // These four steps are the inverse of the matrix with columns alongU and alongV. For alongU (0,
  // 10) and alongV (-20, 0), det is 200 and sdy is 0.1, so ten pixels down take s from 0 to 1.
  const float tdx = -alongU.y / det, tdy = alongU.x / det;
  const int tw = pixels.w;
  const int th = pixels.h;
  const auto* src = static_cast<const uint8_t*>(pixels.pixels);
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  // Tinting by table: four lookups a texel instead of four multiplications and divisions.
  uint8_t lut[4][256];
  if (tinted) {
    const uint8_t by[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int c = 0; c < 4; ++c) {
      for (uint32_t i = 0; i < 256; ++i) lut[c][i] = static_cast<uint8_t>(Scale(i, by[c]));
    }
  }
  // Texel coordinates in 16.16 fixed point, stepped along each row.
  const float uScale = du * static_cast<float>(tw) * 65536.0f;
  const float vScale = dv * static_cast<float>(th) * 65536.0f;
  const float uBase = uv0.x * static_cast<float>(tw) * 65536.0f;
  const float vBase = uv0.y * static_cast<float>(th) * 65536.0f;
  // With 64 texels, du 1 and sdx 1/128, this is 32768, half a texel per pixel.
  const auto uStep = static_cast<int64_t>(sdx * uScale);
  const auto vStep = static_cast<int64_t>(tdx * vScale);
  // The largest value that still shifts down to the last texel: for 64 texels, 4194303 >> 16 is
  // 63.
  const int64_t uMax = static_cast<int64_t>(tw) * 65536 - 1;
  const int64_t vMax = static_cast<int64_t>(th) * 65536 - 1;
  const auto pitch = static_cast<ptrdiff_t>(pixels.pitch);
  for (int y = 0; y < h; ++y) {
    const float dyc = static_cast<float>(y0 + y) + 0.5f - origin.y;
    const float dxc = static_cast<float>(x0) + 0.5f - origin.x;
    const float s0 = dxc * sdx + dyc * sdy;
    const float t0 = dxc * tdx + dyc * tdy;
    // The columns where 0 <= s < 1 and 0 <= t < 1, from the two linear functions of x.
    float lo = 0;
    float hi = static_cast<float>(w);
    auto limit = [&](float start, float step) {
      // The coordinate is constant along this row, so the row passes whole or is emptied, and the
      // division below is avoided.
      if (std::fabs(step) < 1e-9f) {
        if (start < 0 || start >= 1) hi = lo;
        return;
      }
      float a = (0 - start) / step;
      float b = (1 - start) / step;
      // A negative step reaches 1 before 0.
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    limit(s0, sdx);
    limit(t0, tdx);
    // The slack keeps a column that rounding put just short of the edge: 3.00005 gives 3, not 4.
    int xa = std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
    int xb = std::min(w, static_cast<int>(std::ceil(hi - 1e-4f)));
    uint32_t* out = buffer_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // The span ends are rounded; one more exact test there keeps the edges where the
    // parallelogram puts them.
    auto inside = [&](int x) {
      const float s = s0 + static_cast<float>(x) * sdx;
      const float t = t0 + static_cast<float>(x) * tdx;
      return s >= 0 && s < 1 && t >= 0 && t < 1;
    };
    while (xa < xb && !inside(xa)) ++xa;
    while (xb > xa && !inside(xb - 1)) --xb;
    if (xa >= xb) continue;
    const float sa = s0 + static_cast<float>(xa) * sdx;
    const float ta = t0 + static_cast<float>(xa) * tdx;
    // Recomputed from floats for each row, so the error of the truncated steps cannot build up
    // from row to row.
    auto u = static_cast<int64_t>(uBase + sa * uScale);
    auto v = static_cast<int64_t>(vBase + ta * vScale);
    for (int x = xa; x < xb; ++x, u += uStep, v += vStep) {
      // Rounding or texture coordinates beyond 0..1 can leave the picture; the edge texel is
      // repeated there.
      const int64_t uc = std::clamp<int64_t>(u, 0, uMax);
      const int64_t vc = std::clamp<int64_t>(v, 0, vMax);
      // The pitch counts bytes, so the row offset is added before the cast to 32-bit texels.
      const uint32_t p = reinterpret_cast<const uint32_t*>(src + (vc >> 16) * pitch)[uc >> 16];
      if (p < 0x01000000u) continue;  // clear texel: the scratch is clear already
      out[x] = tinted ? static_cast<uint32_t>(lut[3][p >> 24]) << 24 |
                            static_cast<uint32_t>(lut[0][(p >> 16) & 0xff]) << 16 |
                            static_cast<uint32_t>(lut[1][(p >> 8) & 0xff]) << 8 | lut[2][p & 0xff]
                      : p;
    }
  }
  return scratch_.Blend(buffer_.data(), {x0, y0, w, h});
}

}  // namespace mageborn::engine
