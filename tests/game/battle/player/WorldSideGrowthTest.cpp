/*
 * Checks how experience turns into levels, rewards, notices and server writes. Each test puts the
 * account at a known level, feeds the growth component and compares the local tables with the
 * session's counters. The queue is drained before a counter is first read, so that earlier writes
 * don't count, and again before the second reading, so that pending ones do.
 */
#include "tests/game/battle/WorldSideFixture.h"

#include "game/battle/player/PlayerStats.h"
#include "game/framework/GameDataCalculator.h"
#include "game/framework/PopupManager.h"

namespace mageborn::testing {
namespace {

class WorldSideGrowthTest : public WorldSideFixture {
 protected:
  int Level() { return db().statusTable.Value(StatusTable::Level); }
  float Exp() { return db().growthTable.Value(GrowthTable::Exp); }
  int Count(const std::string& message) {
    int n = 0;
    for (const auto& m : prompts.messages) n += m == message ? 1 : 0;
    return n;
  }
};

TEST_F(WorldSideGrowthTest, OneKillOverThreeLevelsLevelsThriceAndSavesOnce) {
  Step();
  ASSERT_EQ(Level(), 1);
  const int statPoints = db().statusTable.Value(StatusTable::StatPoint);
  const int skillPoints = db().statusTable.Value(StatusTable::SkillPoint);
  const float spins = db().goodsTable.Value(GoodsTable::BonusSpinKey);
  // Enough for levels 1 to 3 together; the 10 added below must be left over at level 4.
  const float needed =
      GameDataCalculator::GetMaxExp(1) + GameDataCalculator::GetMaxExp(2) + GameDataCalculator::GetMaxExp(3);
  const float gained = needed + 10.0f;
  int levelUps = 0;
  auto sub = growth->WhenPlayerLevelUp.Subscribe([&] { ++levelUps; });
  DrainQueue();
  const int before = session->transactionCount();

  // GetExp adds the experience bonus itself, so dividing by it first makes exactly `gained`
  // arrive.
  growth->GetExp(gained / (1.0f + PlayerStats::GetExpPlusValue()));

  EXPECT_EQ(Level(), 4);
  EXPECT_EQ(levelUps, 3);
  EXPECT_NEAR(Exp(), 10.0f, 0.05f);
  EXPECT_FLOAT_EQ(growth->maxExp.Value(), GameDataCalculator::GetMaxExp(4));
  // Three points a level over three levels; the bonus spins below grow at the same rate.
  EXPECT_EQ(db().statusTable.Value(StatusTable::StatPoint), statPoints + 9);
  EXPECT_EQ(db().statusTable.Value(StatusTable::SkillPoint), skillPoints + 3);
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::BonusSpinKey), spins + 9);
  ASSERT_EQ(prompts.messages.size(), 3u);
  EXPECT_NE(prompts.messages[0], "경험치 획득 (0)");
  // One message per level gained, but only the first carries the amount.
  EXPECT_EQ(Count("경험치 획득 (0)"), 2);
  DrainQueue();
  EXPECT_EQ(session->transactionCount() - before, 1);
}

TEST_F(WorldSideGrowthTest, ExperienceBelowTheLevelSendsNothing) {
  Step();
  DrainQueue();
  const int before = session->requestCount();
  // Level 1 needs about 56, so 10 stays well below it even with the small bonus.
  growth->GetExp(10.0f);
  DrainQueue();
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(session->requestCount(), before);
}

TEST_F(WorldSideGrowthTest, UnlockNoticeAtThirtyOnly) {
  struct Case {
    int from;
    size_t popups;
  };
  // A popup is due on reaching 30, 60 and 100: 29 to 30 opens one, 30 to 31 none.
  for (Case c : {Case{29, 1}, Case{30, 0}, Case{59, 1}, Case{99, 1}, Case{100, 0}}) {
    db().statusTable.SetLocal(StatusTable::Level, c.from);
    // The threshold and the experience are set along with the level, so nothing left from the
    // previous case shifts the single level-up.
    growth->maxExp.Set(GameDataCalculator::GetMaxExp(c.from));
    db().growthTable.SetLocal(GrowthTable::Exp, 0.0f);
    // Popups from earlier cases may still be open, so only the increase counts.
    const size_t open = PopupManager::Instance().OpenPopups().size();
    growth->GetExp(GameDataCalculator::GetMaxExp(c.from) / (1.0f + PlayerStats::GetExpPlusValue()) + 1.0f);
    EXPECT_EQ(Level(), c.from + 1);
    EXPECT_EQ(PopupManager::Instance().OpenPopups().size() - open, c.popups) << "from level " << c.from;
  }
}

TEST_F(WorldSideGrowthTest, DeathHalvesTheExperienceAndWritesItAtOnce) {
  Step();
  db().statusTable.SetLocal(StatusTable::Level, 12);
  db().growthTable.SetLocal(GrowthTable::Exp, 1001.0f);
  DrainQueue();
  const int before = session->requestCount();
  growth->WhenPlayerDeadInNormalField();
  // Halved without rounding: 1001 becomes 500.5.
  EXPECT_FLOAT_EQ(Exp(), 500.5f);
  EXPECT_EQ(Level(), 12);
  DrainQueue();
  EXPECT_EQ(session->requestCount() - before, 1);
}

}  // namespace
}  // namespace mageborn::testing
