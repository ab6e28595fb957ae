/*
 * Pins down when the engine calls each component method and when objects really disappear. Journal
 * components append their calls to the fixture's log, and tests compare that log after
 * AddComponent, SetActive or Destroy and after stepping frames. Creation and activation act at
 * once, while Start, the updates and destruction belong to a frame. The last two tests cover
 * lookup by name and tag, and the arithmetic of parented transforms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Resources.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

using testing::EngineFixture;
using testing::Journal;
using Log = std::vector<std::string>;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject& o = scene().CreateGameObject("a");
  o.AddComponent<Journal>(log, "a");
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, TemplateComponentsAllExistBeforeAnyAwake) {
  // A builder adds several components; Awake of the first must already see the second.
  struct Finder : Component {
    bool sawOther = false;
    void Awake() override { sawOther = GetComponent<Journal>() != nullptr; }
  };
  // Instantiate holds back Awake until the builder returns. Otherwise Finder would wake inside its
  // own AddComponent call, before Journal was added, and sawOther would stay false.
  engine().resources().RegisterTemplate("Test/Pair", [this](Scene& s, Transform* parent) -> GameObject& {
    GameObject& o = s.CreateGameObject("pair", parent);
    o.AddComponent<Finder>();
    o.AddComponent<Journal>(log, "j");
    return o;
  });
  GameObject* o = engine().resources().Instantiate("Test/Pair", scene());
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->GetComponent<Finder>()->sawOther);
  EXPECT_EQ(log, (Log{"j.Awake", "j.OnEnable"}));
  EXPECT_EQ(engine().resources().Instantiate("Test/Missing", scene()), nullptr);
}

TEST_F(LifecycleTest, FixedUpdateReachesEveryComponentWithOneThroughDisablingAndCompaction) {
  struct Stepper : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  // Has no FixedUpdate and sits ahead of the Stepper on both objects, so steppers are mixed with
  // components that must be passed over.
  struct Plain : Component {};
  GameObject& a = scene().CreateGameObject("a");
  a.AddComponent<Plain>();
  Stepper& first = a.AddComponent<Stepper>();
  GameObject& b = scene().CreateGameObject("b");
  b.AddComponent<Plain>();
  Stepper& second = b.AddComponent<Stepper>();
  // Fixed steps in one 60 Hz frame, so the counts hold whatever fixed step is set: 1/120 s would
  // give 2. Rounding guards against a quotient a hair below a whole number.
  const int perFrame = static_cast<int>(std::lround(1.0 / 60.0 / engine().time().fixedDeltaTime()));
  Step(3);
  EXPECT_EQ(first.steps, 3 * perFrame);
  EXPECT_EQ(second.steps, 3 * perFrame);

  first.SetEnabled(false);
  Step(2);
  // Disabled for two frames, first stays at 3 frames' worth while second goes on to 5.
  EXPECT_EQ(first.steps, 3 * perFrame);
  EXPECT_EQ(second.steps, 5 * perFrame);
  first.SetEnabled(true);
  Stepper& late = scene().CreateGameObject("c").AddComponent<Stepper>();
  Step(2);
  // Two more frames after re-enabling: first has 3 + 2, second 5 + 2, and late only the 2 since it
  // was added. Frames missed while disabled are not made up.
  EXPECT_EQ(first.steps, 5 * perFrame);
  EXPECT_EQ(second.steps, 7 * perFrame);
  EXPECT_EQ(late.steps, 2 * perFrame);
}

TEST_F(LifecycleTest, DeactivationCascadesAndAwakeWaitsForActivation) {
  GameObject& parent = scene().CreateGameObject("p");
  GameObject& child = scene().CreateGameObject("c", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Journal>(log, "c");
  EXPECT_TRUE(log.empty());  // inactive in hierarchy: no Awake yet
  Step();
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
  // The child's own flag never changed. Only the parent's did, and activity in the hierarchy needs
  // both.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject& parent = scene().CreateGameObject("p");
  GameObject& child = scene().CreateGameObject("c", &parent.transform());
  child.AddComponent<Journal>(log, "c");
  // Turns false once its object is gone, so it can be tested after the destroy, when the plain
  // reference child no longer may be used.
  Ref<GameObject> childRef(&child);
  Step();
  log.clear();

  scene().Destroy(parent);
  EXPECT_TRUE(childRef);  // still there for the rest of this frame
  Step();
  EXPECT_FALSE(childRef);
  // The child still got its Update in the frame of the destroy, then left cleanly.
  EXPECT_EQ(log, (Log{"c.Update", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyAndDestroyFromOnDestroy) {
  GameObject& a = scene().CreateGameObject("a");
  GameObject& b = scene().CreateGameObject("b");
  struct Chain : Component {
    GameObject* next = nullptr;
    void OnDestroy() override {
      // Queues b while a is already being destroyed, so the destroy pass has to pick up objects
      // added during its own run.
      if (next) scene().Destroy(*next);
    }
  };
  a.AddComponent<Chain>().next = &b;
  Ref<GameObject> ra(&a), rb(&b);
  scene().Destroy(a, 0.5f);
  // 0.5 s is 30 frames. After 29 the object must still exist, and the two further frames step past
  // the exact boundary.
  Step(29);
  EXPECT_TRUE(ra);
  Step(2);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);  // destroyed in the same frame by a's OnDestroy
}

TEST_F(LifecycleTest, FindRespectsActivityAndTags) {
  GameObject& a = scene().CreateGameObject("Player");
  a.SetTag("Player");
  GameObject& b = scene().CreateGameObject("Enemy");
  b.SetTag("Enemy");
  scene().CreateGameObject("Enemy").SetTag("Enemy");
  EXPECT_EQ(scene().Find("Player"), &a);
  EXPECT_EQ(scene().FindAllWithTag("Enemy").size(), 2u);
  // An inactive object drops out of tag searches, leaving only the second Enemy.
  b.SetActive(false);
  EXPECT_EQ(scene().FindAllWithTag("Enemy").size(), 1u);
  EXPECT_NE(a.transform().Find("x"), &b.transform());
}

TEST_F(LifecycleTest, TransformHierarchyComposesAndKeepsWorldPosition) {
  GameObject& parent = scene().CreateGameObject("p");
  GameObject& child = scene().CreateGameObject("c");
  parent.transform().SetPosition({10, 0});
  parent.transform().SetLocalScale({2, 2});
  child.transform().SetPosition({12, 2});
  // Reparenting keeps the world position, so the local one is recomputed: ((12 - 10) / 2, (2 - 0)
  // / 2) = (1,1).
  child.transform().SetParent(&parent.transform());
  EXPECT_FLOAT_EQ(child.transform().position().x, 12);
  EXPECT_FLOAT_EQ(child.transform().localPosition().x, 1);
  parent.transform().SetLocalRotation(90);
  // Local (1,1) scaled by 2 is (2,2), turned 90 degrees is (-2,2), and added to the parent's
  // (10,0) gives (8,2).
  EXPECT_NEAR(child.transform().position().x, 8, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 2, 1e-4);
  // A transform's own world position maps back to its local origin, which checks the inverse
  // through rotation and scale together.
  Vec2 back = child.transform().InverseTransformPoint(child.transform().position());
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

}  // namespace
}  // namespace mageborn::engine
