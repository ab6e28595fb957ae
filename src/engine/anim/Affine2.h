#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace mageborn::engine {

// 2x3 affine matrix, column vectors: p' = [a c; b d] p + (tx, ty). Enough for bones and sprites
// without pulling in a 3D math library.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Identity() { return {}; }
  // Translate * rotate (degrees, counter-clockwise) * scale, the order bones and attachments use.
  static Affine2 FromTRS(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * mathf::kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }

  Vec2 Translation() const { return {tx, ty}; }
  // Angle of the local x axis in world space.
  float RotationDeg() const { return std::atan2(b, a) * mathf::kRad2Deg; }
  // Lengths of the axes; y carries the sign of a mirror so flips survive decomposition.
  Vec2 Scale() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    return {sx, Determinant() < 0 ? -sy : sy};
  }
};

}  // namespace mageborn::engine
