#include "engine/render/Camera2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace mageborn::engine {

namespace {

struct Interval {
  float lo;
  float hi;
};

// The stretch of the polygon along a line (horizontal when alongX) through `at` that holds, or
// lies nearest to, `near`.
bool SpanAt(const std::vector<Vec2>& poly, bool alongX, float at, float near, Interval& out) {
  std::vector<float> hits;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = poly[i];
    Vec2 b = poly[(i + 1) % n];
    const float a0 = alongX ? a.y : a.x, b0 = alongX ? b.y : b.x;
    const float a1 = alongX ? a.x : a.y, b1 = alongX ? b.x : b.y;
    // Half-open test so a vertex on the line counts once.
    if ((a0 <= at && b0 > at) || (b0 <= at && a0 > at)) hits.push_back(a1 + (at - a0) / (b0 - a0) * (b1 - a1));
  }
  if (hits.size() < 2) return false;
  std::sort(hits.begin(), hits.end());
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < hits.size(); i += 2) {
    const float d = near < hits[i] ? hits[i] - near : (near > hits[i + 1] ? near - hits[i + 1] : 0.0f);
    if (d < best) {
      best = d;
      out = {hits[i], hits[i + 1]};
    }
  }
  return true;
}

float ClampCentre(float c, float half, Interval span) {
  if (span.hi - span.lo <= 2 * half) return (span.lo + span.hi) * 0.5f;
  return std::clamp(c, span.lo + half, span.hi - half);
}

}  // namespace

void Camera2D::OnEnable() { scene().System<RenderSystem>().RegisterCamera(*this); }

void Camera2D::OnDisable() {
  if (system_ != nullptr) system_->UnregisterCamera(*this);
}

Vec2 Camera2D::center() const { return transform().position(); }

Vec2 Camera2D::viewSize() const {
  const float h = 2.0f * orthographicSize;
  return {viewport_.y > 0 ? h * viewport_.x / viewport_.y : h, h};
}

Rect Camera2D::viewRect() const {
  const Vec2 size = viewSize();
  const Vec2 c = center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

Vec2 Camera2D::WorldToScreen(Vec2 world) const {
  const float ppu = pixelsPerUnit();
  const Vec2 c = center();
  return {(world.x - c.x) * ppu + viewport_.x * 0.5f, (c.y - world.y) * ppu + viewport_.y * 0.5f};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
  const float ppu = pixelsPerUnit();
  const Vec2 c = center();
  return {(screen.x - viewport_.x * 0.5f) / ppu + c.x, c.y - (screen.y - viewport_.y * 0.5f) / ppu};
}

void Camera2D::SetConfiner(Rect b) { confiner_ = {{b.x, b.y}, {b.xMax(), b.y}, {b.xMax(), b.yMax()}, {b.x, b.yMax()}}; }

void Camera2D::SetConfiner(std::vector<Vec2> polygon) {
  confiner_ = polygon.size() >= 3 ? std::move(polygon) : std::vector<Vec2>{};
}

Vec2 Camera2D::Confine(Vec2 desired) const {
  if (confiner_.empty()) return desired;
  const Vec2 half = viewSize() * 0.5f;
  // Far outside, no line through the view meets the outline: start from its bounding box.
  Vec2 lo = confiner_[0], hi = confiner_[0];
  for (const Vec2& p : confiner_) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 c{std::clamp(desired.x, lo.x, hi.x), std::clamp(desired.y, lo.y, hi.y)};
  // Clamp one axis against the polygon's extent along the view's top, middle and bottom edge,
  // then the other; twice, so a step in a concave outline settles.
  for (int pass = 0; pass < 2; ++pass) {
    for (int axis = 0; axis < 2; ++axis) {
      const bool alongX = axis == 0;
      const float across = alongX ? c.y : c.x;
      const float halfAcross = alongX ? half.y : half.x;
      const float pos = alongX ? c.x : c.y;
      Interval allowed{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
      bool any = false;
      // Sample just inside the edges so lines on the outline still cross it.
      for (float f : {-0.999f, 0.0f, 0.999f}) {
        Interval s{};
        if (SpanAt(confiner_, alongX, across + f * halfAcross, pos, s)) {
          allowed.lo = std::max(allowed.lo, s.lo);
          allowed.hi = std::min(allowed.hi, s.hi);
          any = true;
        }
      }
      if (!any) continue;
      if (allowed.hi < allowed.lo) std::swap(allowed.lo, allowed.hi);
      const float clamped = ClampCentre(pos, alongX ? half.x : half.y, allowed);
      (alongX ? c.x : c.y) = clamped;
    }
  }
  return c;
}

void Camera2D::SnapToTarget() {
  Vec2 goal = center();
  if (GameObject* t = target_.get()) goal = t->transform().position() + followOffset;
  transform().SetPosition(Confine(goal));
}

void Camera2D::LateUpdate() {
  GameObject* t = target_.get();
  Vec2 goal = t != nullptr ? t->transform().position() + followOffset : center();
  Vec2 next = goal;
  if (t != nullptr && followSmoothing > 0) {
    // Frame-rate independent easing towards the target.
    const float k = 1.0f - std::exp(-followSmoothing * time().deltaTime());
    next = Vec2::Lerp(center(), goal, k);
  }
  transform().SetPosition(Confine(next));
}

}  // namespace mageborn::engine
