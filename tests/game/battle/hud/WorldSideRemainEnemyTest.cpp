#include "tests/game/battle/world/SpawnFixture.h"

namespace mageborn::testing {
namespace {

TEST_F(WorldSideSpawnTest, RemainingCounterFollowsSpawnsAndKillsAndFillsOverTheWait) {
  map = &BuildMap(3);
  RemainEnemyView& view = BuildCounter();
  EXPECT_EQ(view.animName, "Play");
  StepTo(0.1f);
  EXPECT_TRUE(view.rootObject->activeSelf());
  ExpectShown(view, 7);
  StepTo(2.1f);
  ExpectShown(view, 12);
  Kill(2);
  ExpectShown(view, 10);

  // The batch ended at 2 s: the gauge fills over the 5 s wait, then stays full through the pause
  // of the next batch (one of two, after its second monster).
  struct Point {
    float at;
    float fill;
  };
  for (Point p : {Point{3.0f, 0.2f}, Point{4.5f, 0.5f}, Point{6.9f, 0.98f}, Point{7.05f, 1.0f}, Point{8.9f, 1.0f}}) {
    StepTo(p.at);
    EXPECT_NEAR(view.spawnGauge->fillAmount, p.fill, 0.01f) << p.at;
    if (p.at == 7.05f) ExpectShown(view, 12);
  }
  StepTo(9.2f);  // the pause is over: a new wait starts from empty
  EXPECT_LT(view.spawnGauge->fillAmount, 0.05f);
  EXPECT_TRUE(view.spawnGaugeObject->activeSelf());
}

TEST_F(WorldSideSpawnTest, RemainingCounterHidesWithoutAMapAndItsGaugeOutsideTimedFieldSpawns) {
  RemainEnemyView& alone = BuildCounter();
  StepTo(0.1f);
  EXPECT_FALSE(alone.rootObject->activeSelf());

  struct Case {
    ContentsType mode;
    float delay;
    bool gauge;
  };
  for (Case c : {Case{ContentsType::NormalField, 5.0f, true}, Case{ContentsType::BonusDefense, 5.0f, false},
                 Case{ContentsType::NormalField, 0.0f, false}}) {
    gm().contentsType = c.mode;
    gm().CurrentStageData.spawndelay = c.delay;
    map = &BuildMap(1);
    RemainEnemyView& view = BuildCounter();
    Step(3);
    EXPECT_TRUE(view.rootObject->activeSelf());
    EXPECT_EQ(view.spawnGaugeObject->activeSelf(), c.gauge) << static_cast<int>(c.mode) << " " << c.delay;
    scene().Destroy(map->gameObject());
    scene().Destroy(view.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace mageborn::testing
