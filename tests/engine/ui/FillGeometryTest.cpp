#include <gtest/gtest.h>

#include "engine/ui/FillGeometry.h"

namespace mageborn::engine {
namespace {

using Points = std::vector<Vec2>;

void ExpectPoints(const Points& got, const Points& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "point " << i;
  }
}

// Area of the fan, which for a cooldown sweep must grow in step with the amount.
float FanArea(const Points& p) {
  float area = 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vec2 a = p[i] - p[0];
    const Vec2 b = p[i + 1] - p[0];
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST(FillGeometryTest, RadialSweepFromTheTopClockwise) {
  const Rect r{0, 0, 100, 100};  // centre (50, 50)
  using O = FillGeometry::Origin;
  EXPECT_TRUE(FillGeometry::Radial(r, O::Top, true, 0).empty());
  ExpectPoints(FillGeometry::Radial(r, O::Top, true, 0.125f), {{50, 50}, {50, 100}, {100, 100}});
  ExpectPoints(FillGeometry::Radial(r, O::Top, true, 0.25f), {{50, 50}, {50, 100}, {100, 100}, {100, 50}});
  ExpectPoints(FillGeometry::Radial(r, O::Top, true, 0.5f), {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}});
  // Counter-clockwise from the right edge, a quarter reaches the top.
  ExpectPoints(FillGeometry::Radial(r, O::Right, false, 0.25f), {{50, 50}, {100, 50}, {100, 100}, {50, 100}});
  ExpectPoints(FillGeometry::Radial(r, O::Top, true, 1.0f), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});

  // The covered area grows with the amount, and each eighth (corner to edge centre) is exact.
  float last = 0;
  for (int step = 1; step <= 32; ++step) {
    const float amount = static_cast<float>(step) / 32.0f;
    SCOPED_TRACE(amount);
    const float area = FanArea(FillGeometry::Radial(r, O::Top, true, amount));
    EXPECT_GT(area, last);
    if (step % 4 == 0) {
      EXPECT_NEAR(area, 10000 * amount, 0.5f);
    }
    EXPECT_NEAR(FanArea(FillGeometry::Radial(r, O::Bottom, false, amount)), area, 0.5f);
    last = area;
  }
  // On a wide rect the sweep is measured as if square: a half always ends at the bottom centre.
  ExpectPoints(FillGeometry::Radial({0, 0, 200, 100}, O::Top, true, 0.5f),
               {{100, 50}, {100, 100}, {200, 100}, {200, 0}, {100, 0}});
  EXPECT_EQ(FillGeometry::FanIndices(5), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST(FillGeometryTest, LinearFillKeepsThePartNearItsOrigin) {
  using M = FillGeometry::Method;
  using O = FillGeometry::Origin;
  const Rect r{10, 20, 200, 50};
  EXPECT_EQ(FillGeometry::Linear(r, M::Horizontal, O::Left, 0.25f), (Rect{10, 20, 50, 50}));
  EXPECT_EQ(FillGeometry::Linear(r, M::Horizontal, O::Right, 0.25f), (Rect{160, 20, 50, 50}));
  EXPECT_EQ(FillGeometry::Linear(r, M::Vertical, O::Top, 0.5f), (Rect{10, 45, 200, 25}));
  EXPECT_EQ(FillGeometry::Linear(r, M::Vertical, O::Bottom, 2.0f), r);
  EXPECT_EQ(FillGeometry::Linear(r, M::Horizontal, O::Left, -1.0f).width, 0);
}

}  // namespace
}  // namespace mageborn::engine
