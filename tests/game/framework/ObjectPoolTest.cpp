#include <gtest/gtest.h>

#include "game/framework/ObjectPool.h"
#include "game/framework/PopupManager.h"
#include "game/framework/RoutineExecuter.h"
#include "game/framework/SingletonComponent.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn {
namespace {

struct Spark : PoolItem {};

class ObjectPoolTest : public engine::testing::EngineFixture {
 protected:
  engine::Resources::Builder SparkTemplate() {
    return [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
      engine::GameObject& o = s.CreateGameObject("Spark", parent);
      o.AddComponent<Spark>();
      return o;
    };
  }
};

TEST_F(ObjectPoolTest, EmptyPoolMakesItsFirstItemOnDemand) {
  ObjectPool<Spark> pool(scene(), SparkTemplate(), nullptr, 0);
  EXPECT_EQ(pool.queuedCount(), 0u);
  Spark& s = pool.GetItem();
  EXPECT_TRUE(s.gameObject().activeSelf());
  EXPECT_EQ(pool.outCount(), 1u);
  EXPECT_EQ(pool.queuedCount(), 0u);
}

TEST_F(ObjectPoolTest, DeactivationReturnsItemsFirstInFirstOut) {
  engine::GameObject& root = scene().CreateGameObject("Effects");
  ObjectPool<Spark> pool(scene(), SparkTemplate(), &root.transform(), 3);
  EXPECT_EQ(pool.queuedCount(), 3u);  // fresh copies are queued once, not twice
  Spark& a = pool.GetItem();
  Spark& b = pool.GetItem();
  EXPECT_EQ(&a.transform().parent()->gameObject(), &root);
  a.gameObject().SetActive(false);
  EXPECT_EQ(pool.outCount(), 1u);
  EXPECT_EQ(pool.queuedCount(), 2u);
  // The third fresh copy comes before the returned one.
  Spark& c = pool.GetItem();
  EXPECT_NE(&c, &a);
  EXPECT_EQ(&pool.GetItem(), &a);
  pool.DisableAllObjects();
  EXPECT_EQ(pool.outCount(), 0u);
  EXPECT_EQ(pool.queuedCount(), 3u);
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, ItemsOutlivingThePoolDoNotCallBack) {
  auto pool = std::make_unique<ObjectPool<Spark>>(scene(), SparkTemplate(), nullptr, 1);
  Spark& s = pool->GetItem();
  pool.reset();
  s.gameObject().SetActive(false);  // must not touch the deleted pool
  SUCCEED();
}

struct Manager : SingletonComponent<Manager> {};

TEST_F(ObjectPoolTest, SingletonComponentSurvivesScenesAndClearsOnDestroy) {
  engine::GameObject& first = scene().CreateGameObject("Manager");
  first.AddComponent<Manager>();
  EXPECT_TRUE(Manager::IsInstance());
  EXPECT_EQ(&first.scene(), &engine().scenes().persistentScene());
  engine::GameObject& second = engine().scenes().persistentScene().CreateGameObject("Manager2");
  Manager& latest = second.AddComponent<Manager>();
  engine().scenes().persistentScene().Destroy(first);
  Step();
  // Destroying the older one leaves the newer registered.
  EXPECT_EQ(Manager::InstanceOrNull(), &latest);
  engine().scenes().persistentScene().Destroy(second);
  Step();
  EXPECT_FALSE(Manager::IsInstance());
}

// Asking for a game singleton that was never built stops the program there, naming the class,
// instead of handing out a null reference that crashes somewhere else. No fixture here: the
// threadsafe style runs the test again in a child that dies, and a fixture's temporary folder
// would be left behind.
TEST(SingletonComponentDeathTest, InstanceWithoutOneStopsNamingTheClass) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_FALSE(Manager::IsInstance());
  EXPECT_DEATH(Manager::Instance(), "Manager::Instance\\(\\) called while no .*Manager exists");
  ASSERT_FALSE(PopupManager::IsInstance());
  EXPECT_DEATH(PopupManager::Instance(), "PopupManager::Instance\\(\\) called while no PopupManager exists");
  EXPECT_DEATH(RoutineExecuter::Instance(), "RoutineExecuter::Instance\\(\\) called while no RoutineExecuter exists");
}

}  // namespace
}  // namespace mageborn
