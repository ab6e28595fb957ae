#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

// The part of a rect that a fill amount leaves visible: a gauge (linear) or a cooldown sweep
// (radial). Pure geometry in the rect's own space, y up, so it can be checked without drawing.
class FillGeometry {
 public:
  enum class Method { Horizontal, Vertical, Radial360 };
  // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the sweep starts.
  enum class Origin { Left, Right, Bottom, Top };

  // The visible part of a linear fill (amount clamped to 0..1).
  static Rect Linear(const Rect& rect, Method method, Origin origin, float amount);
  // A fan around the rect's centre: the centre first, then the boundary points in sweep order,
  // corners included. Empty for amount 0; the four corners for a full fill. The angle is measured
  // on the rect as if it were square, so an eighth always reaches a corner.
  static std::vector<Vec2> Radial(const Rect& rect, Origin origin, bool clockwise, float amount);
  // Triangle indices for a fan from Radial.
  static std::vector<int> FanIndices(size_t pointCount);
};

}  // namespace mageborn::engine
