/*
 * Checks how the scene manager swaps scenes, both by a plain load and by a load spread over
 * frames. Three scenes are registered, built from stages that each add one object whose journal
 * writes its lifecycle calls into the shared log. The tests request a load, advance frames with
 * Step, then read the scene name and the log to see what woke, died or survived.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

using testing::EngineFixture;
using testing::Journal;
using Log = std::vector<std::string>;

class SceneManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      SceneDefinition def;
      def.name = "Scene" + std::to_string(i);
      for (int stage = 0; stage < 3; ++stage) {
        // i and stage are captured by value because the stage runs during a later load, when both
        // loop counters are gone.
        def.stages.push_back([this, i, stage](Scene& s) {
          s.CreateGameObject("obj" + std::to_string(i))
              .AddComponent<Journal>(log, "s" + std::to_string(i) + "." + std::to_string(stage));
        });
      }
      engine().scenes().Register(i, std::move(def));
    }
  }
};

TEST_F(SceneManagerTest, LoadSwitchesAtEndOfFrameAndKeepsSurvivors) {
  GameObject& keeper = scene().CreateGameObject("keeper");
  keeper.AddComponent<Journal>(log, "keeper");
  engine().scenes().DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef(&keeper);

  engine().scenes().LoadScene(1);
  EXPECT_EQ(scene().name(), "Empty");
  Step();
  EXPECT_EQ(scene().name(), "Scene1");
  // One object per stage; keeper is not counted, since it has moved to the persistent scene.
  EXPECT_EQ(scene().objectCount(), 3u);

  engine().scenes().LoadScene(2);
  Step();
  EXPECT_EQ(scene().name(), "Scene2");
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(std::count(log.begin(), log.end(), "s1.0.OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "keeper.OnDestroy"), 0);
  EXPECT_EQ(&keeper.scene(), &engine().scenes().persistentScene());
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndHoldsActivation) {
  auto op = engine().scenes().LoadSceneAsync(1);
  // Set before the first Step, so the load cannot activate when its stages finish.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    Step();
    progress.push_back(op->progress());
  }
  // One stage runs per step and the stages share the first 0.9: 0.9 * 1/3 = 0.3, then 0.9 after
  // three, where it holds.
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  EXPECT_FLOAT_EQ(progress[5], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scene().name(), "Empty");
  // Nothing of the held scene has woken yet.
  EXPECT_EQ(std::count(log.begin(), log.end(), "s1.0.Awake"), 0);

  bool completed = false;
  auto sub = op->completed.Subscribe([&] { completed = true; });
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scene().name(), "Scene1");
  EXPECT_EQ(std::count(log.begin(), log.end(), "s1.2.Awake"), 1);
}

}  // namespace
}  // namespace mageborn::engine
