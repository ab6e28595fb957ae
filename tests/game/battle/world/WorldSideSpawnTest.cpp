#include "tests/game/battle/WorldSideFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiStyle.h"
#include "game/battle/hud/RemainEnemyView.h"
#include "game/battle/world/AgentHpController.h"

namespace mageborn::testing {
namespace {

// Three platforms of four monsters each, a batch every 5 seconds.
class WorldSideSpawnTest : public WorldSideFixture {
 protected:
  WorldSideSpawnTest() {
    gm().CurrentStageData.spawnamountperplatform = 4;
    gm().CurrentStageData.spawndelay = 5.0f;
  }
  int Live() const { return static_cast<int>(map->spawnedEnemyList.size()); }
  // Steps to `seconds` after the map started (60 frames a second).
  void StepTo(float seconds) {
    const int target = static_cast<int>(seconds * 60.0f + 0.5f);
    Step(target - frames_);
    frames_ = target;
  }
  void Kill(int count) {
    for (int i = 0; i < count; ++i) map->spawnedEnemyList.front()->agentHpController->UpdateHp(-1e9f);
  }
  RemainEnemyView& BuildCounter() {
    engine::Canvas& canvas = engine::UiStyle::CreateCanvas(scene(), "Canvas");
    return RemainEnemyView::Build(canvas.transform());
  }
  // The counter's text changed and its pop started again.
  void ExpectShown(RemainEnemyView& view, int count) {
    SCOPED_TRACE(count);
    EXPECT_EQ(view.remainEnemyText->text, std::to_string(count));
    EXPECT_TRUE(view.animator->playing());
    EXPECT_EQ(view.animator->currentName(), "Play");
    view.animator->Finish();
  }
  MapInfo* map = nullptr;
  int frames_ = 0;
};

TEST_F(WorldSideSpawnTest, FirstBatchFillsTheMapWithOnePauseAfterHalf) {
  map = &BuildMap(3);
  EXPECT_EQ(map->maxEnemy, 12);
  StepTo(0.1f);
  EXPECT_EQ(Live(), 7);  // indices 0..6, then the pause at 12 / 2
  // Each stands on a platform, clear of its ends (they have walked for a tenth of a second).
  for (Enemy* enemy : map->spawnedEnemyList) {
    const engine::Vec2 p = enemy->transform().position();
    EXPECT_GE(p.x, 17.0f - 0.3f);
    EXPECT_LE(p.x, 23.0f + 0.3f);
  }
  StepTo(1.9f);
  EXPECT_EQ(Live(), 7);
  StepTo(2.1f);
  EXPECT_EQ(Live(), 12);
}

TEST_F(WorldSideSpawnTest, FiveKilledComeBackAsABatchOfFivePausingAfterTheThird) {
  map = &BuildMap(3);
  StepTo(3.0f);
  Kill(5);
  EXPECT_EQ(Live(), 7);
  StepTo(6.9f);  // the wait after the first batch ends at 2 + 5 seconds
  EXPECT_EQ(Live(), 7);
  StepTo(7.1f);
  EXPECT_EQ(Live(), 10);
  StepTo(8.9f);
  EXPECT_EQ(Live(), 10);
  StepTo(9.1f);
  EXPECT_EQ(Live(), 12);
}

TEST_F(WorldSideSpawnTest, BatchOfOnePausesBeforeTheGaugeRestarts) {
  map = &BuildMap(3);
  StepTo(3.0f);
  Kill(1);
  StepTo(7.1f);
  EXPECT_EQ(Live(), 12);
  // The gauge of the last wait stays full through the pause.
  EXPECT_FLOAT_EQ(map->spawnGaugeValue.Value(), 5.0f);
  StepTo(9.2f);
  EXPECT_LT(map->spawnGaugeValue.Value(), 0.5f);
}

TEST_F(WorldSideSpawnTest, FullMapOnlyRestartsTheGauge) {
  map = &BuildMap(3);
  StepTo(6.9f);
  EXPECT_GT(map->spawnGaugeValue.Value(), 4.5f);
  StepTo(7.2f);
  EXPECT_EQ(Live(), 12);
  EXPECT_LT(map->spawnGaugeValue.Value(), 0.5f);
}

TEST_F(WorldSideSpawnTest, NoSpawnPlatformsMeansAnEmptyMap) {
  map = &BuildMap(0);
  StepTo(12.0f);
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(map->spawnGaugeValue.Value(), 0.0f);
}

TEST_F(WorldSideSpawnTest, CountChangesAreSignalledAndTheListFollowsTheMonsters) {
  map = &BuildMap(1);
  int signals = 0;
  auto sub = map->whenSpawnedEnemyCountChanged.Subscribe([&] { ++signals; });
  StepTo(2.1f);
  EXPECT_EQ(Live(), 4);
  EXPECT_EQ(signals, 4);
  Kill(1);
  EXPECT_EQ(Live(), 3);
  EXPECT_EQ(signals, 5);
}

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
