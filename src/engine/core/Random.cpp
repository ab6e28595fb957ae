#include "engine/core/Random.h"

namespace mageborn::engine {

float Random::Range(float minInclusive, float maxInclusive) {
  if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
  // 24 random bits over 2^24 steps reach both ends exactly.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t bits = static_cast<uint32_t>(engine_() >> 40);  // 0 .. 2^24-1
  double t = static_cast<double>(bits) / static_cast<double>(kSteps - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    // An inverted range mirrors the engine convention: (max, min].
    if (maxExclusive == minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(maxExclusive + 1, minInclusive);
    return dist(engine_);
  }
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(engine_);
}

}  // namespace mageborn::engine
