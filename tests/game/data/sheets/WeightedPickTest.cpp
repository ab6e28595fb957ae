#include <gtest/gtest.h>

#include "game/framework/Utils.h"

namespace mageborn {
namespace {

TEST(WeightedPick, BoundariesFallToTheRightIndex) {
  struct Case {
    std::vector<float> weights;
    float u;
    int expected;
  };
  const Case cases[] = {
      {{1, 1, 2}, 0.5f, 2},                          // r = 2: not below 1, then not below 1, then below 2
      {{1, 1, 2}, 0.99f, 2},  {{1, 1, 2}, 1.0f, 0},  // r reaches the total: fall-back
      {{1, 1, 2}, 0.0f, 0},   {{1, 1}, 0.5f, 1},     // a tie goes on to the next weight
      {{0, 0, 5}, 0.0f, 2},                          // weight 0 is never picked
      {{0, 0, 5}, 0.999f, 2}, {{0, 0, 5}, 1.0f, 0},    {{0, 0, 0}, 0.5f, 0},
      {{}, 0.5f, 0},          {{0.4f, 0.6f}, 0.3f, 0},  // any scale
      {{40, 60}, 0.5f, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::GetWeightedIdx(c.weights, c.u), c.expected) << "u=" << c.u;
  }
}

TEST(WeightedPick, DrawsOneUnitFloatFromTheSource) {
  std::vector<std::pair<float, float>> asked;
  const RandomFloatRange source = [&](float min, float max) {
    asked.emplace_back(min, max);
    return 0.75f;
  };
  EXPECT_EQ(Utils::GetRandomIdx({1, 1, 2}, source), 2);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(0.0f, 1.0f));
}

}  // namespace
}  // namespace mageborn
