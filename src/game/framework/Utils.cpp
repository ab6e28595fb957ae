#include "game/framework/Utils.h"

namespace mageborn {

int Utils::GetRandomIdx(const std::vector<float>& weights, const RandomFloatRange& random)
{
    return GetWeightedIdx(weights, random(0.0f, 1.0f));
}

int Utils::GetWeightedIdx(const std::vector<float>& weights, float u)
{
    float sum = 0.0f;
    for (float w : weights) {
        sum += w;
    }
    float r = sum * u;
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
        if (r < weights[i]) {
            return i;
        }
        r -= weights[i];
    }
    return 0;
}

}  // namespace mageborn
