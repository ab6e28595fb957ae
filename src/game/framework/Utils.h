#pragma once

#include <functional>
#include <vector>

namespace mageborn {

// A uniform float in [min, max], both ends possible (the engine's float range rule).
using RandomFloatRange = std::function<float(float min, float max)>;

class Utils {
public:
    // Weighted pick: r = sum × u with u in [0, 1]; walks the weights in order and returns the first
    // index whose weight exceeds what is left of r. Ties fall to the lower index, weight 0 is never
    // picked, and a draw that reaches the total (or an all-zero or empty list) falls back to 0.
    static int GetRandomIdx(const std::vector<float>& weights, const RandomFloatRange& random);

    // The same walk with the unit draw u given, for callers that already hold one.
    static int GetWeightedIdx(const std::vector<float>& weights, float u);
};

}  // namespace mageborn
