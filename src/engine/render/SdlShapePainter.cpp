#include "engine/render/SdlShapePainter.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine {

float SdlShapePainter::Margin(float thickness) {
  return std::ceil(thickness <= 0 ? 2.0f : std::max(thickness, 1.0f) * 0.75f + 2.0f);
}

void SdlShapePainter::Paint(const Shape& s, uint32_t* pixels, int width, int height) {
  const float hx = s.box.width * 0.5f;
  const float hy = s.box.height * 0.5f;
  if (hx <= 0 || hy <= 0) return;
  float r = std::clamp(s.radius, 0.0f, std::min(hx, hy));
  if (r < 0.5f) r = 0;  // square corners, as the outline of points has them
  const float cx = s.box.x + hx;
  const float cy = s.box.y + hy;
  const bool filled = s.thickness <= 0;
  // An outline thinner than a pixel is a one-pixel band at reduced strength.
  const float half = std::max(s.thickness, 1.0f) * 0.5f;
  const float strength = filled || s.thickness >= 1.0f ? 1.0f : std::max(s.thickness, 0.0f);
  const float reach = filled ? 0.5f : half + 0.5f;
  const uint32_t rgb = static_cast<uint32_t>(s.color.r) << 16 | static_cast<uint32_t>(s.color.g) << 8 | s.color.b;
  const float alpha = static_cast<float>(s.color.a) * strength;
  // Only rows and columns the shape (with its feather) can reach.
  const int y0 = std::max(0, static_cast<int>(std::floor(s.box.y - reach)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(s.box.yMax() + reach)));
  const int x0 = std::max(0, static_cast<int>(std::floor(s.box.x - reach)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(s.box.xMax() + reach)));
  // Pixels at least this far inside the edge are wholly covered (a fill) or untouched (an
  // outline); rows in the straight part of the shape skip the distance over that span.
  const float inset = reach + 1.0f;
  const float deep = std::min(0.0f, r - inset);
  const uint32_t solid = static_cast<uint32_t>(std::lround(alpha)) << 24 | rgb;
  for (int y = y0; y < y1; ++y) {
    const float qy = std::fabs(static_cast<float>(y) + 0.5f - cy) - (hy - r);
    uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    int skipFrom = x1;
    int skipTo = x1;
    if (qy <= deep) {
      // |x + 0.5 - cx| <= hx - r + deep
      const float span = hx - r + deep;
      skipFrom = std::clamp(static_cast<int>(std::ceil(cx - span - 0.5f)), x0, x1);
      skipTo = std::clamp(static_cast<int>(std::floor(cx + span - 0.5f)) + 1, skipFrom, x1);
      if (filled && solid >> 24 != 0) std::fill(row + skipFrom, row + skipTo, solid);
    }
    for (int x = x0; x < x1; ++x) {
      if (x == skipFrom && skipTo > skipFrom) {
        x = skipTo - 1;
        continue;
      }
      const float qx = std::fabs(static_cast<float>(x) + 0.5f - cx) - (hx - r);
      // Signed distance to the rounded box's edge, negative inside.
      const float ox = std::max(qx, 0.0f);
      const float oy = std::max(qy, 0.0f);
      const float outside = ox > 0 && oy > 0 ? std::sqrt(ox * ox + oy * oy) : ox + oy;
      const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
      const float cover = std::clamp(filled ? 0.5f - d : half + 0.5f - std::fabs(d), 0.0f, 1.0f);
      const auto a = static_cast<uint32_t>(std::lround(cover * alpha));
      if (a != 0) row[x] = a << 24 | rgb;
    }
  }
}

bool SdlShapePainter::Reserve(int width, int height) {
  height = std::min(height, kBandRows);
  // Written once here, so the pages are the process's before a frame needs them.
  const size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (buffer_.size() < pixels) buffer_.assign(pixels, 0);
  return scratch_.Reserve(width, height);
}

bool SdlShapePainter::Draw(const Shape& shape, const SDL_Rect& clip) {
  const float margin = Margin(shape.thickness);
  const int x0 = static_cast<int>(std::floor(shape.box.x - margin));
  const int y0 = static_cast<int>(std::floor(shape.box.y - margin));
  const int x1 = static_cast<int>(std::ceil(shape.box.xMax() + margin));
  const int y1 = static_cast<int>(std::ceil(shape.box.yMax() + margin));
  // An outline leaves the middle clear: only the bands along its edges are painted and blended.
  SDL_Rect parts[4] = {{x0, y0, x1 - x0, y1 - y0}};
  int count = 1;
  if (shape.thickness > 0) {
    const float r = std::clamp(shape.radius, 0.0f, std::min(shape.box.width, shape.box.height) * 0.5f);
    const int across = static_cast<int>(std::ceil(margin + std::max(shape.thickness, 1.0f) * 0.5f + 1.0f));
    const int down = static_cast<int>(std::ceil(margin + r + std::max(shape.thickness, 1.0f) * 0.5f + 1.0f));
    if (2 * across < x1 - x0 && 2 * down < y1 - y0) {
      parts[0] = {x0, y0, x1 - x0, down};
      parts[1] = {x0, y1 - down, x1 - x0, down};
      parts[2] = {x0, y0 + down, across, y1 - y0 - 2 * down};
      parts[3] = {x1 - across, y0 + down, across, y1 - y0 - 2 * down};
      count = 4;
    }
  }
  // Room for the largest part up front, so a failure never leaves a shape half drawn.
  if (!Reserve(std::min(x1 - x0, clip.w), std::min(y1 - y0, clip.h))) return false;
  for (int i = 0; i < count; ++i) {
    SDL_Rect whole{};
    if (SDL_IntersectRect(&parts[i], &clip, &whole) == SDL_FALSE) continue;
    // Band by band: a panel-sized shape needs no panel-sized buffer and texture kept for good.
    for (int top = whole.y; top < whole.y + whole.h; top += kBandRows) {
      const SDL_Rect part{whole.x, top, whole.w, std::min(kBandRows, whole.y + whole.h - top)};
      buffer_.assign(static_cast<size_t>(part.w) * static_cast<size_t>(part.h), 0);
      Shape local = shape;
      local.box.x -= static_cast<float>(part.x);
      local.box.y -= static_cast<float>(part.y);
      Paint(local, buffer_.data(), part.w, part.h);
      if (!scratch_.Blend(buffer_.data(), part)) return false;
    }
  }
  return true;
}

}  // namespace mageborn::engine
