/*
 * Checks how rigid bodies move and how they stay tied to transforms, colliders and scenes. The
 * tests build boxes with the fixture's helpers, change a body or its transform, run fixed steps of
 * a sixtieth of a second, and compare transforms, body state and point queries on the world. Some
 * checks come before a step on purpose, because the change must show at once. Gravity is switched
 * off wherever falling would blur the motion under test.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace mageborn::engine::testing {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, ImpulseMassAndGravityScaleSetTheMotion) {
  GameObject& box = DynamicBox("Box", {0, 0});
  auto& rb = *box.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  rb.AddImpulse({0, 17});
  EXPECT_NEAR(rb.velocity().y, 17.0f, 1e-4f);  // mass 1 whatever the collider's size
  rb.SetMass(2);
  rb.SetVelocity({});
  // An impulse changes velocity by impulse / mass: 4 / 2 = 2 units a second, so 60 steps carry the
  // box to x = 2. Clearing the velocity first removes the earlier 17 upwards, which is why y must
  // still be 0.
  rb.AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
  Step(60);
  EXPECT_NEAR(box.transform().position().x, 2.0f, 0.01f);
  EXPECT_NEAR(box.transform().position().y, 0.0f, 1e-4f);

  rb.SetGravityScale(1);
  rb.SetVelocity({});
  Step(60);
  // One second of free fall under the project gravity.
  EXPECT_NEAR(rb.velocity().y, PhysicsSettings::kDefaultGravity.y, 0.05f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
  GameObject& box = DynamicBox("Box", {0, 0});
  auto& rb = *box.GetComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  Step(1);
  box.transform().SetPosition({5, 7});
  box.transform().SetRotation(90);
  EXPECT_EQ(rb.position(), Vec2(5, 7));  // before the step too
  Step(1);
  EXPECT_NEAR(rb.position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(rb.position().y, 7.0f, 1e-4f);
  EXPECT_NEAR(rb.rotation(), 90.0f, 1e-3f);
  EXPECT_EQ(world().OverlapPoint({5, 7}), box.GetComponent<Collider2D>());
  // The collider has to leave its old place as well, or queries would find the box where it no
  // longer is.
  EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
}

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndPushes) {
  GameObject& mover = scene().CreateGameObject("Mover");
  auto& rb = mover.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  mover.AddComponent<BoxCollider2D>(Vec2{1, 1});
  GameObject& crate = DynamicBox("Crate", {1.2f, 0});
  crate.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Step(1);
  for (int i = 1; i <= 30; ++i) {
    // Each target lies 0.05 beyond the last, so 30 steps end at 1.5. The body reaches its target
    // within the step and keeps no velocity afterwards.
    rb.MovePosition({i * 0.05f, 0});
    Step(1);
  }
  EXPECT_NEAR(mover.transform().position().x, 1.5f, 1e-3f);
  EXPECT_EQ(rb.velocity(), Vec2{});
  // The mover's right face ends at 1.5 + 0.5 = 2.0, so a crate pushed ahead of it has its centre
  // near 2.5; it started at 1.2.
  EXPECT_GT(crate.transform().position().x, 2.4f);
}

TEST_F(BodyTest, FreezeRotationKeepsABodyUpright) {
  GameObject& slope = scene().CreateGameObject("Slope");
  // Tilted so that the right end is lower; a box landing on it is turned by the contact unless its
  // rotation is frozen.
  slope.transform().SetRotation(-30);
  slope.AddComponent<BoxCollider2D>(Vec2{10, 1});
  GameObject& free = DynamicBox("Free", {-1, 3});
  GameObject& frozen = DynamicBox("Frozen", {1, 3});
  frozen.GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
  Step(90);
  EXPECT_GT(std::fabs(free.transform().rotation()), 5.0f);
  EXPECT_NEAR(frozen.transform().rotation(), 0.0f, 1e-4f);
}

TEST_F(BodyTest, ChildCollidersJoinTheParentBodyWithOffsetAndScale) {
  GameObject& parent = scene().CreateGameObject("Parent");
  parent.transform().SetPosition({0, 5});
  auto& rb = parent.AddComponent<Rigidbody2D>();
  rb.SetGravityScale(0);
  GameObject& child = scene().CreateGameObject("Child", &parent.transform());
  child.transform().SetLocalPosition({1, 0});
  child.transform().SetLocalScale({2, 2});
  auto& box = child.AddComponent<BoxCollider2D>(Vec2{1, 1});
  box.SetOffset({0.5f, 0});
  Step(1);
  // The child has no body of its own, so its collider belongs to the parent's.
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  // Offset and size are in the child's scaled space: centre at 1 + 2*0.5, width 2.
  Rect b = box.bounds();
  EXPECT_NEAR(b.center().x, 2.0f, 0.02f);
  EXPECT_NEAR(b.width, 2.0f, 0.05f);

  child.transform().SetLocalPosition({-1, 0});
  Step(1);
  // Moving the child shifts its collider within the body: -1 + 2 * 0.5 = 0, exactly over the
  // parent.
  EXPECT_NEAR(box.bounds().center().x, 0.0f, 0.02f);
  rb.SetVelocity({3, 0});
  Step(60);
  EXPECT_GT(parent.transform().position().x, 2.8f);
  // The collider's centre stays over the parent while the child's own transform stays one unit to
  // the left, so the two checks tell the shape's offset apart from the object's position.
  EXPECT_NEAR(box.bounds().center().x, parent.transform().position().x, 0.02f);
  EXPECT_NEAR(child.transform().position().x, parent.transform().position().x - 1.0f, 1e-4f);
}

TEST_F(BodyTest, ABodyAddedLaterTakesOverAndItsRemovalLeavesAStaticCollider) {
  GameObject& box = StaticBox("Box", {0, 5}, {1, 1});
  auto& collider = *box.GetComponent<Collider2D>();
  Step(10);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-6f);

  auto& rb = box.AddComponent<Rigidbody2D>();
  // Checked without a step between: the existing collider joins the new body as soon as that is
  // added.
  EXPECT_EQ(collider.attachedRigidbody(), &rb);
  Step(10);
  EXPECT_LT(box.transform().position().y, 4.9f);

  // Destroys the component, not the object; the collider stays and becomes static where the body
  // left it.
  scene().Destroy(rb);
  Step(2);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  const float y = box.transform().position().y;
  Step(10);
  // Exact equality is meant here: a static collider must not drift at all.
  EXPECT_EQ(box.transform().position().y, y);
  EXPECT_EQ(world().OverlapPoint({0, y}), &collider);
}

TEST_F(BodyTest, StaticColliderFollowsItsTransformAndItsScale) {
  GameObject& wall = StaticBox("Wall", {0, 0}, {1, 1});
  wall.transform().SetPosition({10, 0});
  wall.transform().SetLocalScale({4, 1});
  Step(1);
  auto& c = *wall.GetComponent<Collider2D>();
  // At x = 10 with width 1 * 4 the wall spans 8 to 12, so 11.8 is a hit only if both the move and
  // the scale reached the collider.
  EXPECT_EQ(world().OverlapPoint({11.8f, 0}), &c);
  EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
  EXPECT_NEAR(c.bounds().width, 4.0f, 0.05f);
}

// Sweeps run only on steps where a continuous body moves fast, so a continuous body must still
// stop on a thin plank however it got its speed, while a discrete one is allowed to skip it.
TEST_F(BodyTest, AContinuousBodyStopsOnAThinPlankThatADiscreteOneSkips) {
  // One drop onto the plank: how the box starts, and whether it must come to rest there or end up
  // below.
  struct Case {
    bool continuous;
    float startHeight;
    Vec2 startVelocity;
    float gravityScale;
    bool landsOnPlank;
  };
  const Case cases[] = {
      {true, 5, {0, -90}, 0, true},  // 1.5 units a step from the first step
      {false, 5, {0, -90}, 0, false},
      {true, 40, {0, 0}, 1, true},    // speeds up under gravity from rest
      {true, 0.6f, {0, 0}, 1, true},  // slow all the way down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "continuous " << c.continuous << " from " << c.startHeight);
    // Iterates over a copy of the roots, so that destroying objects cannot disturb the list being
    // walked.
    for (Transform* root : std::vector<Transform*>(scene().roots())) scene().Destroy(root->gameObject());
    // Runs between clearing and rebuilding, so the last case's box and plank do not meet the new
    // ones.
    Step(1);
    StaticBox("Plank", {0, 0}, {10, 0.2f});
    GameObject& box = DynamicBox("Box", {0, c.startHeight}, {0.5f, 0.5f});
    auto& rb = *box.GetComponent<Rigidbody2D>();
    // At 1.5 units a step from height 5 the box is at 0.5 and then at -1. Its lower face is 0.25
    // before and its upper face -0.75 after, while the plank spans -0.1 to 0.1, so the two never
    // overlap at the end of a step. Only a sweep between the positions can catch it.
    rb.SetContinuous(c.continuous);
    rb.SetGravityScale(c.gravityScale);
    rb.SetVelocity(c.startVelocity);
    // 2.5 seconds. The drop from 40 is the longest and fits only if gravity exceeds about 12.7
    // units per second squared, so a weaker default gravity needs more steps here.
    Step(150);
    if (c.landsOnPlank) {
      // Half the plank plus half the box: 0.1 + 0.25 = 0.35.
      EXPECT_NEAR(box.transform().position().y, 0.35f, 0.05f);
    } else {
      EXPECT_LT(box.transform().position().y, -1.0f);
    }
  }
}

TEST_F(BodyTest, SimulatedOffFreezesAndSleepWakeWork) {
  GameObject& box = DynamicBox("Box", {0, 0});
  auto& rb = *box.GetComponent<Rigidbody2D>();
  rb.SetSimulated(false);
  Step(30);
  EXPECT_EQ(box.transform().position(), Vec2(0, 0));
  // A body that is not simulated also takes its collider out of queries.
  EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
  rb.SetSimulated(true);
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  Step(5);
  // Gravity still applies to this body, so staying in place shows that sleep holds until WakeUp.
  EXPECT_EQ(box.transform().position(), Vec2(0, 0));
  rb.WakeUp();
  Step(5);
  EXPECT_LT(box.transform().position().y, 0.0f);
}

TEST_F(BodyTest, ASurvivorOfASceneLoadKeepsItsBodyAndTheNewSceneGetsAFreshWorld) {
  SceneDefinition field;
  field.name = "Field";
  field.stages.push_back([](Scene& s) { s.CreateGameObject("Ground").AddComponent<BoxCollider2D>(Vec2{10, 1}); });
  engine().scenes().Register(2, std::move(field));
  // Belongs to the scene being replaced, so it must not turn up in the new scene's world.
  StaticBox("OldGround", {0, -50}, {10, 1});
  GameObject& keeper = DynamicBox("Keeper", {0, 10});
  engine().scenes().DontDestroyOnLoad(keeper);
  Step(5);
  engine().scenes().LoadScene(2);
  Step(2);
  // Asserted, because the box below can rest at 1.0 only on Field's ground.
  ASSERT_EQ(scene().name(), "Field");
  // Shares x = 0 with the keeper, which starts higher up. They live in different worlds, so the
  // keeper falls past the box and the ground without touching them.
  GameObject& box = DynamicBox("Box", {0, 3});
  const float before = keeper.transform().position().y;
  Step(90);
  EXPECT_NEAR(box.transform().position().y, 1.0f, 0.03f);
  // The survivor goes on falling in its own (persistent) scene's world.
  EXPECT_LT(keeper.transform().position().y, before - 5.0f);
  Scene& persistent = engine().scenes().persistentScene();
  EXPECT_EQ(persistent.System<PhysicsWorld>().OverlapPoint(keeper.transform().position()),
            keeper.GetComponent<Collider2D>());
}

}  // namespace
}  // namespace mageborn::engine::testing
