/*
 * Does the frame bookkeeping that needs no pixels: clip stack, culling test, counters, and the
 * placing of rotated or aligned boxes. Each clip is stored already cut by the one below it, so the
 * top of the stack alone is the visible area, and the whole output stands in when the stack is
 * empty. Changes to the stack end in ApplyClip, so the back-end stays in step with it.
 */
#include "engine/render/RendererBase.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine {

Rect RendererBase::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not meet give a size of zero, never a negative one, and Culled takes such a clip
  // as nothing visible.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void RendererBase::PushClip(const Rect& rect) {
  clips_.push_back(Intersect(currentClip(), rect));
  ApplyClip();
}

void RendererBase::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

Rect RendererBase::currentClip() const { return clips_.empty() ? Rect{0, 0, output_.x, output_.y} : clips_.back(); }

void RendererBase::SetRehearsing(bool on) {
  if (on == rehearsing_) return;
  rehearsing_ = on;
  RehearsalChanged();
}

void RendererBase::ResetFrame() {
  // A frame never starts in a rehearsal left open.
  SetRehearsing(false);
  lastStats_ = stats_;
  stats_ = {};
  if (!clips_.empty()) {
    clips_.clear();
    ApplyClip();
  }
}

bool RendererBase::Culled(const Rect& bounds) {
  const Rect clip = currentClip();
  // Bounds that only touch the clip's edge still count as visible.
  if (bounds.xMax() < clip.x || bounds.x > clip.xMax() || bounds.yMax() < clip.y || bounds.y > clip.yMax() ||
      clip.width <= 0 || clip.height <= 0) {
    ++stats_.culled;
    return true;
  }
  return false;
}

Rect RendererBase::RotatedBounds(const Rect& dest, float degrees, Vec2 pivot) {
  if (std::fabs(degrees) < 1e-3f) return dest;
  const Vec2 p{dest.x + dest.width * pivot.x, dest.y + dest.height * pivot.y};
  const float rad = degrees * mathf::kDeg2Rad;
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  Vec2 corners[4] = {{dest.x, dest.y}, {dest.xMax(), dest.y}, {dest.xMax(), dest.yMax()}, {dest.x, dest.yMax()}};
  // With y down this turns clockwise. A 100x20 rect at (0,0) turned 90 degrees about its centre
  // (50,10) sends its corner (0,0) to (60,-40), and the box becomes x 40 to 60, y -40 to 60.
  for (Vec2& v : corners) {
    const Vec2 d = v - p;
    v = {p.x + d.x * c - d.y * s, p.y + d.x * s + d.y * c};
  }
  return PointsBounds(corners, 4);
}

Rect RendererBase::PointsBounds(const Vec2* points, size_t count) { return Rect::Enclosing(points, count); }

Rect RendererBase::PlaceBlock(const Rect& box, Vec2 size, const TextStyle& style) {
  float x = box.x;
  float y = box.y;
  if (style.alignH == TextAlignH::Center) x = box.x + (box.width - size.x) * 0.5f;
  else if (style.alignH == TextAlignH::Right) x = box.xMax() - size.x;
  if (style.alignV == TextAlignV::Middle) y = box.y + (box.height - size.y) * 0.5f;
  else if (style.alignV == TextAlignV::Bottom) y = box.yMax() - size.y;
  // Whole pixels keep glyphs sharp.
  return {std::round(x), std::round(y), size.x, size.y};
}

}  // namespace mageborn::engine
