/*
 * Checks the physics world's spatial queries: rays, swept boxes and circles, and overlap tests.
 * Each test lays out colliders at known coordinates and compares the hits with distances worked
 * out from their faces. Nearly all of them query without stepping first, so a newly added collider
 * must be found at once. Layer masks, trigger handling and the start-inside option are covered
 * too, partly through the global physics settings, which the fixture restores.
 */
#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace mageborn::engine::testing {
namespace {

using QueryTest = PhysicsFixture;

// Names of the objects hit, in the order of the hits, so one comparison checks both content and
// sorting. Every hit must have a collider.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
  return out;
}

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndFraction) {
  GameObject& ground = StaticBox("Ground", {0, 0}, {10, 1});
  StaticBox("Wall", {5, 3}, {1, 4});

  // The ground's top is at 0.5, so the ray travels 4 - 0.5 = 3.5, and the fraction is that over
  // the maximum length: 3.5 / 10 = 0.35.
  RaycastHit2D down = world().Raycast({0, 4}, {0, -1}, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider, ground.GetComponent<Collider2D>());
  EXPECT_NEAR(down.point.y, 0.5f, 0.02f);
  EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(down.distance, 3.5f, 0.02f);
  EXPECT_NEAR(down.fraction, 0.35f, 0.002f);

  RaycastHit2D right = world().Raycast({0, 3}, {1, 0});
  ASSERT_TRUE(right);
  EXPECT_EQ(right.collider->gameObject().name(), "Wall");
  EXPECT_NEAR(right.normal.x, -1.0f, 1e-4f);
  // The wall's left face is at 5 - 0.5 = 4.5. No maximum length is passed, so this also covers the
  // default.
  EXPECT_NEAR(right.distance, 4.5f, 0.02f);

  EXPECT_FALSE(world().Raycast({0, 4}, {0, -1}, 3.0f));  // too short
  EXPECT_FALSE(world().Raycast({0, 4}, {0, 1}, 10));     // wrong way
  EXPECT_FALSE(world().Raycast({0, 4}, {0, 0}, 10));     // no direction
}

TEST_F(QueryTest, LayerMasksAndTriggersFilterQueries) {
  const int platform = LayerMask::NameToLayer("Platform");
  const int enemy = LayerMask::NameToLayer("Enemy");
  StaticBox("Platform", {0, 0}, {4, 1}, platform);
  // Spans y 2.5 to 3.5, above the platform, so a downward ray meets the sensor first unless the
  // mask or the trigger mode leaves it out.
  GameObject& sensor = StaticBox("Sensor", {0, 3}, {4, 1}, enemy);
  sensor.GetComponent<Collider2D>()->SetIsTrigger(true);

  EXPECT_EQ(LayerMask::GetMask("Platform"), 1u << platform);
  // An unknown name adds no bit to the mask instead of spoiling it.
  EXPECT_EQ(LayerMask::GetMask("Enemy", "Platform", "NoSuchLayer"), (1u << platform) | (1u << enemy));
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::LayerToName(platform), "Platform");

  // One filter combination and the object a downward ray should report first.
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    bool settingHitsTriggers;
    const char* first;  // nullptr: nothing
  };
  const Case cases[] = {
      {LayerMask::kEverything, QueryTriggers::UseSettings, true, "Sensor"},
      {LayerMask::kEverything, QueryTriggers::UseSettings, false, "Platform"},
      {LayerMask::kEverything, QueryTriggers::Ignore, true, "Platform"},
      {LayerMask::kEverything, QueryTriggers::Collide, false, "Sensor"},
      {LayerMask::GetMask("Platform"), QueryTriggers::Collide, true, "Platform"},
      {LayerMask::GetMask("Enemy"), QueryTriggers::Ignore, true, nullptr},
      {LayerMask::GetMask("Ground"), QueryTriggers::Collide, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers));
    // Matters only under UseSettings. The Ignore rows switch it on and one Collide row switches it
    // off, to show that an explicit mode wins over the setting.
    PhysicsSettings::Global().SetQueriesHitTriggers(c.settingHitsTriggers);
    RaycastHit2D hit = world().Raycast({0, 6}, {0, -1}, 10, c.mask, c.triggers);
    // Covers y -0.5 to 3.5 and so touches both boxes. Which one comes back is not fixed when both
    // pass the filter, hence only the null check below.
    Collider2D* overlap = world().OverlapBox({0, 1.5f}, {1, 4}, 0, c.mask, c.triggers);
    if (c.first == nullptr) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(overlap, nullptr);
    } else {
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider->gameObject().name(), c.first);
      ASSERT_NE(overlap, nullptr);
    }
  }
}

TEST_F(QueryTest, RaycastAllIsSortedAndStartInsideIsASetting) {
  // Made far ones first so the broad phase's order is not already the answer.
  StaticBox("C", {9, 0}, {1, 1});
  StaticBox("A", {0, 0}, {1, 1});
  StaticBox("B", {4, 0}, {1, 1});

  std::vector<RaycastHit2D> hits = world().RaycastAll({0, 0}, {1, 0}, 20);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(hits[0].distance, 0.0f);  // the ray starts inside A
  EXPECT_NEAR(hits[1].distance, 3.5f, 0.02f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 0.02f);

  // Turning this off drops colliders that contain the start, so A disappears from single rays and
  // from box casts alike.
  PhysicsSettings::Global().SetQueriesStartInColliders(false);
  EXPECT_EQ(world().Raycast({0, 0}, {1, 0}, 20).collider->gameObject().name(), "B");
  EXPECT_EQ(Names(world().BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20)), (std::vector<std::string>{"B", "C"}));
}

TEST_F(QueryTest, BoxCastAllReturnsEveryHitNearestFirst) {
  StaticBox("Far", {9, 0}, {1, 1});
  StaticBox("Start", {0, 0}, {1, 1});
  StaticBox("Near", {3, 0.6f}, {1, 1});  // only grazed by the box's upper half
  StaticBox("Mid", {6, 0}, {1, 1});
  StaticBox("Above", {4, 3}, {1, 1});  // outside the swept area

  std::vector<RaycastHit2D> hits = world().BoxCastAll({0, 0}, {1, 1}, 0, {1, 0}, 20);
  // Distance is how far the box's centre travels until its leading face touches: for Near, 3 - 0.5
  // - 0.5 = 2. Start already overlaps the box and therefore counts with distance 0.
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Start", "Near", "Mid", "Far"}));
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[1].distance, 2.0f, 0.03f);
  EXPECT_NEAR(hits[2].distance, 5.0f, 0.03f);
  EXPECT_NEAR(hits[3].distance, 8.0f, 0.03f);
  // Begins at 1 because Start is overlapped from the outset and has no face that the box ran into.
  for (size_t i = 1; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-3f);
    // The centroid is the box's centre at the moment of contact; as the cast starts at x = 0, it
    // equals the distance.
    EXPECT_NEAR(hits[i].centroid.x, hits[i].distance, 1e-3f);
    EXPECT_NEAR(hits[i].fraction, hits[i].distance / 20.0f, 1e-4f);
  }
  // The contact point lies on Mid's left face, 6 - 0.5, not at the box's centre.
  EXPECT_NEAR(hits[2].point.x, 5.5f, 0.03f);

  // The first hit only, and a cast that stops short of Far.
  EXPECT_EQ(world().BoxCast({1.5f, 0}, {1, 1}, 0, {1, 0}, 20).collider->gameObject().name(), "Near");
  // From 1.5 the box is already clear of Start. Near is 0.5 away, Mid 3.5 and Far 6.5, so a length
  // of 5 gives two hits.
  EXPECT_EQ(world().BoxCastAll({1.5f, 0}, {1, 1}, 0, {1, 0}, 5).size(), 2u);
  // A box turned 45 degrees reaches further sideways.
  EXPECT_EQ(Names(world().BoxCastAll({4, 1.6f}, {1, 1}, 45, {0, 1}, 0.3f)), (std::vector<std::string>{"Above"}));
}

TEST_F(QueryTest, BoxCastDownFindsTheGroundWithAnUpwardNormal) {
  StaticBox("Ground", {0, 0}, {10, 1});
  RaycastHit2D hit = world().BoxCast({2, 5}, {2, 1}, 0, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  // The cast box is 1 high and stops with its centre half a unit above the ground's top: 0.5 + 0.5
  // = 1.
  EXPECT_NEAR(hit.centroid.y, 1.0f, 0.03f);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.03f);
  RaycastHit2D circle = world().CircleCast({-2, 5}, 0.5f, {0, -1}, 10);
  ASSERT_TRUE(circle);
  // A radius of 0.5 stops the centre at y = 1 as well, so it travels 5 - 1 = 4.
  EXPECT_NEAR(circle.distance, 4.0f, 0.03f);
}

TEST_F(QueryTest, OverlapsFindEachColliderOnce) {
  StaticBox("Left", {-2, 0}, {1, 1});
  StaticBox("Right", {2, 0}, {1, 1});
  GameObject& edge = scene().CreateGameObject("Edge");
  // A chain of two segments under the query: one collider, two fixtures.
  edge.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, -0.5f}, {0, -0.6f}, {1, -0.5f}});

  // The boxes' inner faces are 1.5 from the centre and the edge about 0.6, so radius 1.7 reaches
  // all three and 1.4 only the edge. Its two segments must still count as one collider.
  auto all = world().OverlapCircleAll({0, 0}, 1.7f);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(world().OverlapCircleAll({0, 0}, 1.4f).size(), 1u);
  EXPECT_EQ(world().OverlapCircle({-2.6f, 0}, 0.2f)->gameObject().name(), "Left");
  EXPECT_EQ(world().OverlapCircle({0, 3}, 1), nullptr);
  // Reaches x = -2.5 to 2.5 but only y = -0.1 to 0.1, so it touches both boxes and passes above
  // the edge. Turned upright it crosses the edge instead.
  EXPECT_EQ(world().OverlapBoxAll({0, 0}, {5, 0.2f}, 0).size(), 2u);
  // The same thin box stood upright misses both.
  EXPECT_EQ(world().OverlapBoxAll({0, 0}, {5, 0.2f}, 90).size(), 1u);
  EXPECT_EQ(world().OverlapPoint({2.4f, 0.4f})->gameObject().name(), "Right");
  EXPECT_EQ(world().OverlapPoint({2.6f, 0}), nullptr);
  EXPECT_EQ(world().OverlapPointAll({0, -0.55f}).size(), 0u);  // edges have no inside
}

TEST_F(QueryTest, ConcavePolygonsAndEdgesCollideWhereTheirOutlineSays) {
  // An L: the notch at the upper right is empty.
  GameObject& l = scene().CreateGameObject("L");
  // The object stays at the origin, so these points are world coordinates too. The queries below
  // try the upright arm, the foot and the notch; a convex hull would wrongly fill part of the
  // notch.
  auto& poly = l.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_EQ(world().OverlapPoint({0.5f, 1.5f}), &poly);
  EXPECT_EQ(world().OverlapPoint({1.5f, 0.5f}), &poly);
  EXPECT_EQ(world().OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_NEAR(poly.bounds().width, 2.0f, 0.05f);

  // A circle's radius grows with the object's scale.
  GameObject& big = scene().CreateGameObject("Big");
  big.transform().SetPosition({10, 0});
  big.transform().SetLocalScale({2, 2});
  auto& circle = big.AddComponent<CircleCollider2D>(0.5f);
  // The scaled radius is 0.5 * 2 = 1, so 10.9 is inside; unscaled, the circle would end at 10.5.
  EXPECT_EQ(world().OverlapPoint({10.9f, 0}), &circle);

  // Edges are solid from both sides.
  GameObject& floor = scene().CreateGameObject("Floor");
  floor.transform().SetPosition({20, 0});
  floor.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-3, 0}, {0, -0.5f}, {3, 0}});
  RaycastHit2D fromBelow = world().Raycast({21, -3}, {0, 1}, 10);
  ASSERT_TRUE(fromBelow);
  // The normal faces the side the ray came from, so it points down here. The slope of 1 in 6 tilts
  // it slightly, which the bound allows for.
  EXPECT_LT(fromBelow.normal.y, -0.9f);
  GameObject& ball = scene().CreateGameObject("Ball");
  // Two units to the right of the dip, above the rising segment, so that the ball rolls back
  // across the joint between the segments.
  ball.transform().SetPosition({22, 2});
  ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<CircleCollider2D>(0.25f);
  Step(240);
  // Still on the floor, rolling to and fro about the dip.
  EXPECT_GT(ball.transform().position().y, -0.5f);
  EXPECT_LT(std::fabs(ball.transform().position().x - 20.0f), 2.5f);
}

}  // namespace
}  // namespace mageborn::engine::testing
