#pragma once

#include <cmath>

namespace mageborn {

struct GameDataCalculator {
  // Experience needed to pass a level.
  static float GetMaxExp(int level) {
    const double l = level;
    return static_cast<float>(6.0 * std::pow(l, 2.3) + 50.0 * std::pow(l, 1.5));
  }
};

}  // namespace mageborn
