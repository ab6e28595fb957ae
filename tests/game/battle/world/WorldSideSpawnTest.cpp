#include "tests/game/battle/world/SpawnFixture.h"

namespace mageborn::testing {
namespace {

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

}  // namespace
}  // namespace mageborn::testing
