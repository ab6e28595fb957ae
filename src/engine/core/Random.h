#pragma once

#include <cstdint>
#include <random>

namespace mageborn::engine {

// The one seedable random source of a run. Range rules follow the game's expectations:
// the float range includes both ends, the int range excludes its maximum.
class Random {
 public:
  explicit Random(uint64_t seed = 0x6d616765626f726eULL) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A value in [minInclusive, maxInclusive]; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // A value in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A value in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace mageborn::engine
