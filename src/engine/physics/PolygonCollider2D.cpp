/*
 * Turns a local outline into Box2D polygon shapes in a body's frame. BuildShapes maps the points,
 * AddPolygon drops repeats and orients them counter-clockwise, and AddConvexPolygon makes the last
 * checks before a shape joins the list. Outlines that do not fit one convex shape go through ear
 * clipping, whose corner tests hold only for a counter-clockwise ring.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/physics/detail/Box2DBridge.h"

namespace mageborn::engine {

namespace detail {

namespace {
// Positive when o, a, b turn left, zero when they lie on a line: (0,0), (4,0), (1,1) gives 4.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

float SignedArea(const std::vector<b2Vec2>& p) {
  float area = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += b2Cross(p[j], p[i]);
  return area * 0.5f;
}

// Needs counter-clockwise points; flat corners pass.
bool IsConvex(const std::vector<b2Vec2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  }
  return true;
}

bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

bool AddConvexPolygon(ShapeList& out, const std::vector<b2Vec2>& points, float radius) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
  // Box2D asserts on hulls it cannot build; reject slivers and welded points first.
  std::vector<b2Vec2> ccw = points;
  if (SignedArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
  if (SignedArea(ccw) < 4.0f * b2_linearSlop * b2_linearSlop) return false;
  for (size_t i = 0; i < ccw.size(); ++i) {
    if (b2DistanceSquared(ccw[i], ccw[(i + 1) % ccw.size()]) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
  }
  b2PolygonShape shape;
  shape.Set(ccw.data(), static_cast<int32>(ccw.size()));
  shape.m_radius = radius;
  out.polygons.push_back(shape);
  return true;
}

void AddPolygon(ShapeList& out, std::vector<b2Vec2> points, float radius) {
  // Drop repeated points, including a closing copy of the first.
  std::vector<b2Vec2> p;
  for (const b2Vec2& v : points) {
    if (p.empty() || b2DistanceSquared(p.back(), v) > b2_linearSlop * b2_linearSlop) p.push_back(v);
  }
  while (p.size() > 1 && b2DistanceSquared(p.front(), p.back()) <= b2_linearSlop * b2_linearSlop) p.pop_back();
  if (p.size() < 3) return;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  // A refused hull adds nothing to out, so falling through to the clipping cannot duplicate it.
  if (p.size() <= b2_maxPolygonVertices && IsConvex(p) && AddConvexPolygon(out, p, radius)) return;

  // Ear clipping: fine for the hand-made outlines of a 2D map, quadratic in the point count.
  std::vector<b2Vec2> ring = p;
  // Each pass removes a point or leaves the loop, so 5 points need at most 2 passes; the bound of
  // 33 is a backstop.
  size_t guard = ring.size() * ring.size() + 8;
  while (ring.size() > 3 && guard-- > 0) {
    const size_t n = ring.size();
    bool clipped = false;
    // For (0,0), (4,0), (1,1), (0,4) the corner at (0,0) is refused because (1,1) lies inside its
    // triangle; (4,0) is cut next, leaving three points for the final triangle.
    for (size_t i = 0; i < n; ++i) {
      b2Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        empty = !InsideTriangle(ring[k], a, b, c);
      }
      if (!empty) continue;
      AddConvexPolygon(out, {a, b, c}, radius);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The erase shifted the indices, so the scan starts over on the smaller ring.
      break;
    }
    if (!clipped) break;  // self-crossing outline: keep what was cut so far
  }
  if (ring.size() == 3) AddConvexPolygon(out, ring, radius);
}

}  // namespace detail

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(detail::ShapeList& out, const detail::ShapeFrame& frame) const {
  std::vector<b2Vec2> local;
  local.reserve(points_.size());
  // The offset is added before mapping, so it is scaled and rotated too. A mirroring scale flips
  // the winding, which AddPolygon puts right.
  for (Vec2 v : points_) local.push_back(frame.ToBody(offset() + v));
  detail::AddPolygon(out, std::move(local), b2_polygonRadius);
}

}  // namespace mageborn::engine
