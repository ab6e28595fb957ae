/*
 * Checks the bounds of both Range overloads and that a seed fixes the whole sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace mageborn::engine {
namespace {

TEST(RandomTest, IntRangeExcludesMaxAndFloatRangeReachesBothEnds) {
  Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    // Integer arguments pick the overload that excludes the maximum. Over 10000 draws from four
    // values, both 0 and 3 are practically certain to appear.
    int v = r.Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 3;
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = r.Range(0.8f, 1.2f);
    ASSERT_GE(f, 0.8f);
    ASSERT_LE(f, 1.2f);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace mageborn::engine
