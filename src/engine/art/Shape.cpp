/*
 * Builds shapes as closures that return a signed distance, paired with a bounding box. The basic
 * shapes compute the distance themselves, and the combining methods wrap copies of their operands'
 * closures, so a result does not depend on the operands staying alive. Each method must also
 * derive a box that still covers its result.
 */
#include "engine/art/Shape.h"

#include <algorithm>
#include <cmath>

namespace mageborn::engine::art {
namespace {

Rect Around(Vec2 c, Vec2 r) { return {c.x - r.x, c.y - r.y, r.x * 2, r.y * 2}; }

Rect Merge(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// Boxes that do not meet give size 0 instead of a negative one: x ranges 0 to 10 and 20 to 30 give
// x0 = 20 and width max(0, 10 - 20) = 0.
Rect Overlap(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x0), std::max(0.0f, std::min(a.yMax(), b.yMax()) - y0)};
}

// Projects p onto the line and clamps to the ends. For a = (0, 0), b = (10, 0) and p = (13, 4), h
// is clamped from 1.3 to 1 and the distance is that of (3, 4), which is 5. The 1e-6 floor avoids
// dividing by zero when a equals b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float h = mathf::Clamp01(Vec2::Dot(pa, ba) / std::max(1e-6f, Vec2::Dot(ba, ba)));
  return (pa - ba * h).Length();
}

}  // namespace

Shape Shape::Circle(Vec2 c, float r) {
  return {[c, r](Vec2 p) { return (p - c).Length() - r; }, Around(c, {r, r})};
}

Shape Shape::Ellipse(Vec2 c, Vec2 radii) {
  // Close to the true distance near the edge, which is all anti-aliasing and outlines need.
  return {[c, radii](Vec2 p) {
            Vec2 q = p - c;
            float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
            float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
            // k0 is 1 on the edge and k1 scales the result back to pixels. With radii (36, 34) and
            // q = (40, 0), k0 is 1.111 and k1 is 0.0309, giving 4. At the centre k1 is 0, so the
            // smaller radius is returned as the depth.
            return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
          },
          Around(c, radii)};
}

Shape Shape::RoundRect(Rect r, float radius) {
  Vec2 c = r.center();
  Vec2 half{r.width * 0.5f, r.height * 0.5f};
  // A radius beyond half a side is cut down: 20 on a box 22 high becomes 11.
  radius = std::min({radius, half.x, half.y});
  return {[c, half, radius](Vec2 p) {
            // The absolute values fold all four corners into one, and q is measured from the
            // centre of that corner's arc.
            Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          r};
}

// Needs at least one point, since pts[0] is read straight away. Winding direction does not matter,
// and concave outlines work.
Shape Shape::Polygon(std::vector<Vec2> pts) {
  Rect b{pts[0].x, pts[0].y, 0, 0};
  for (Vec2 p : pts) b = Merge(b, {p.x, p.y, 0, 0});
  return {[pts](Vec2 p) {
            float d = Vec2::Dot(p - pts[0], p - pts[0]);
            float s = 1.0f;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              Vec2 e = pts[j] - pts[i], w = p - pts[i];
              Vec2 q = w - e * mathf::Clamp01(Vec2::Dot(w, e) / std::max(1e-6f, Vec2::Dot(e, e)));
              d = std::min(d, Vec2::Dot(q, q));
              // Counts edges crossed by a horizontal ray; an odd count leaves s negative, meaning
              // inside. Including an edge's lower end but not its upper one keeps a shared vertex
              // from being counted twice.
              bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          b};
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
  Rect box = Merge(Around(a, {radius, radius}), Around(b, {radius, radius}));
  return {[a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, box};
}

Shape Shape::Curve(Vec2 a, Vec2 b, Vec2 c, float r0, float r1) {
  constexpr int kSteps = 16;
  std::vector<Vec2> pts;
  for (int i = 0; i <= kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    pts.push_back(a * ((1 - t) * (1 - t)) + b * (2 * (1 - t) * t) + c * (t * t));
  }
  float r = std::max(r0, r1);
  Rect box = Around(pts[0], {r, r});
  for (Vec2 p : pts) box = Merge(box, Around(p, {r, r}));
  return {[pts, r0, r1](Vec2 p) {
            float best = 1e9f;
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
              // Each of the 16 pieces has one radius, taken at its middle. Tapering from 16 to 3,
              // the first uses about 15.6 and the last about 3.4.
              float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pts.size() - 1);
              best = std::min(best, SegmentDistance(p, pts[i], pts[i + 1]) - mathf::Lerp(r0, r1, t));
            }
            return best;
          },
          box};
}

Shape Shape::Star(Vec2 c, int n, float outer, float inner, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < n * 2; ++i) {
    // Points alternate between outer and inner radius, 180 / n degrees apart: n = 6 gives 12
    // points at 30 degree steps. As y runs down, the default -90 puts the first tip on top.
    float a = (rotation + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * mathf::kDeg2Rad;
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(std::move(pts));
}

Shape Shape::Union(const Shape& o) const {
  return {[a = distance, b = o.distance](Vec2 p) { return std::min(a(p), b(p)); }, Merge(bounds, o.bounds)};
}

Shape Shape::Intersect(const Shape& o) const {
  return {[a = distance, b = o.distance](Vec2 p) { return std::max(a(p), b(p)); }, Overlap(bounds, o.bounds)};
}

Shape Shape::Subtract(const Shape& o) const {
  return {[a = distance, b = o.distance](Vec2 p) { return std::max(a(p), -b(p)); }, bounds};
}

Shape Shape::Grow(float by) const {
  return {[a = distance, by](Vec2 p) { return a(p) - by; },
          {bounds.x - by, bounds.y - by, bounds.width + 2 * by, bounds.height + 2 * by}};
}

Shape Shape::Moved(Vec2 by) const {
  return {[a = distance, by](Vec2 p) { return a(p - by); },
          {bounds.x + by.x, bounds.y + by.y, bounds.width, bounds.height}};
}

Shape Shape::Rotated(float degrees, Vec2 about) const {
  float r = degrees * mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  // The rotated box is bounded by the circle around `about` through the farthest corner.
  float reach = 0;
  for (Vec2 corner : {Vec2{bounds.x, bounds.y}, Vec2{bounds.xMax(), bounds.y}, Vec2{bounds.x, bounds.yMax()},
                      Vec2{bounds.xMax(), bounds.yMax()}})
    reach = std::max(reach, (corner - about).Length());
  // Turns the sample point back the other way instead of turning the shape, hence the signs of sn.
  return {[a = distance, about, cs, sn](Vec2 p) {
            Vec2 q = p - about;
            return a({about.x + q.x * cs + q.y * sn, about.y - q.x * sn + q.y * cs});
          },
          Around(about, {reach, reach})};
}

}  // namespace mageborn::engine::art
