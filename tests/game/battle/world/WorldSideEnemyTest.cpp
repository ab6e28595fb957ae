/*
 * Runs single monsters through damage, death, knockback, following, contact and flight, and checks
 * what the player sees and earns. The fixture copies the first monster row and lays a floor; a
 * test edits the copy, spawns from it and drives the monster mostly through its hit-point
 * controller, with Step advancing the frames in between. Set the row's fields before SpawnEnemy,
 * as the tests here do. A hit need not remove exactly the amount asked for, so expected gold is
 * worked out from the measured fall in hit points.
 */
#include "tests/game/battle/WorldSideFixture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/DropItem.h"
#include "game/battle/world/EnemyMoveController.h"
#include "game/battle/world/FlyEnemyMoveController.h"
#include "game/framework/RoutineExecuter.h"

namespace mageborn::testing {
namespace {

class WorldSideEnemyTest : public WorldSideFixture {
 protected:
  WorldSideEnemyTest() {
    // A copy, so changes to hp, speed or power in one test leave the shared table as it was.
    row = TableManager::Instance().EnemyTable().dataArray.front();
    AddBlock(nullptr, "BottomBlock", {0, -0.5f}, {80, 1});
  }
  EnemyTableData row;
  float Gold() { return db().goodsTable.Value(GoodsTable::Gold); }
  int ActiveNumbers() { return static_cast<int>(manager->damageTextProperty()->outCount()); }
};

TEST_F(WorldSideEnemyTest, NineQuickHitsStackUpwardThenStartAgainAtTheMonster) {
  row.hp = 1e9f;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  AgentHpController& hp = *enemy.agentHpController();
  // The offset can lie anywhere from 0.5 to 1.0, so the expected heights are built from the value
  // read here.
  const float s = hp.damTextStartOffectY;
  EXPECT_GE(s, 0.5f);
  EXPECT_LE(s, 1.0f);
  const float base = enemy.transform().position().y;
  std::vector<float> ys, monsterYs;
  for (int i = 0; i < 9; ++i) {
    hp.UpdateHp(-10.0f);
    ys.push_back(hp.damTextspawnPos.y);
    monsterYs.push_back(enemy.transform().position().y);
    Step();  // hits a frame apart: well inside the half second that keeps a stack
  }
  float expected = base;
  for (int k = 1; k <= 7; ++k) {
    // Each number sits 0.1 * k + s above the one before. With s = 0.5 the steps are 0.6, 0.7, 0.8
    // and so on, which puts the first three at 0.6, 1.3 and 2.1 over the monster's base.
    expected += 0.1f * static_cast<float>(k) + s;
    EXPECT_NEAR(ys[static_cast<size_t>(k - 1)], expected, 1e-3f) << "hit " << k;
  }
  EXPECT_NEAR(ys[7], ys[6] + s, 1e-3f);                // the eighth: one start offset above the seventh
  EXPECT_NEAR(ys[8], monsterYs[8] + 0.1f + s, 1e-3f);  // the ninth: back at the monster, wherever it settled
  EXPECT_EQ(ActiveNumbers(), 9);

  // A pause of half a second starts the stack again.
  Step(40);
  hp.UpdateHp(-10.0f);
  EXPECT_NEAR(hp.damTextspawnPos.y, enemy.transform().position().y + 0.1f + s, 1e-3f);
}

TEST_F(WorldSideEnemyTest, GoldPaysTheDamageAndAKillingHitPaysRemainingPlusDamage) {
  row.hp = 100.0f;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  AgentHpController& hp = *enemy.agentHpController();
  const float bonus = 1.0f + PlayerStats::GetGoldPlusValue();

  float before = Gold();
  hp.UpdateHp(-10.0f);
  const float d1 = 100.0f - hp.currentHp.Value();
  // A hit of 10 must remove at least 8; the factor 0.999 leaves room for float rounding.
  EXPECT_GE(d1, 8.0f * 0.999f);
  EXPECT_NEAR(Gold() - before, d1 * bonus, 1e-2f);

  const float remaining = hp.currentHp.Value();
  before = Gold();
  hp.UpdateHp(-300.0f);
  const float d2 = remaining - hp.currentHp.Value();
  EXPECT_TRUE(hp.isEnemyDead);
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  // The kill pays on remaining + d2, not on d2 alone: with 90 left and a d2 of 90, the base would
  // be 180 before the bonus.
  EXPECT_NEAR(Gold() - before, (remaining + d2) * bonus, 1e-2f);
}

TEST_F(WorldSideEnemyTest, OneDamageMonstersLoseExactlyOnePerHitAndNeverShowACritical) {
  row.hp = 50.0f;
  row.useonedamage = true;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  // A sure critical would otherwise mark every number.
  db().statusTable.SetLocal(StatusTable::CriticalLevel_memory, 100000);
  // Five hits of 500 must take one point each: 50 - 5 = 45. A normal hit of this size would kill
  // at once.
  for (int i = 0; i < 5; ++i) enemy.agentHpController()->UpdateHp(-500.0f);
  EXPECT_FLOAT_EQ(enemy.agentHpController()->currentHp.Value(), 45.0f);
  int marked = 0;
  manager->damageTextProperty()->ForEachOut([&](DamageText& text) {
    if (text.criticalIcon->gameObject().activeSelf()) ++marked;
    EXPECT_EQ(text.damageText->text, "1");
  });
  EXPECT_EQ(marked, 0);
}

TEST_F(WorldSideEnemyTest, KillPaysExperienceCountsAndDropsOneMagicStone) {
  row.hp = 10.0f;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  const float exp = db().growthTable.Value(GrowthTable::Exp);
  enemy.agentHpController()->UpdateHp(-1000.0f);
  EXPECT_NEAR(db().growthTable.Value(GrowthTable::Exp) - exp, row.exp * (1.0f + PlayerStats::GetExpPlusValue()), 1e-3f);
  EXPECT_FLOAT_EQ(db().userInfoTable.Value(UserInfoTable::dailyEnemyKillCount), 1.0f);
  EXPECT_EQ(manager->dropItemProperty()->outCount(), 1u);
  manager->dropItemProperty()->ForEachOut([&](DropItem& drop) {
    EXPECT_EQ(drop.type, Item_Type::MagicStone);
    EXPECT_FLOAT_EQ(drop.amount, gm().CurrentStageData.magicstoneamount);
  });
}

TEST_F(WorldSideEnemyTest, KillInAPlayModeDropsNothing) {
  gm().contentsType = ContentsType::SingleRaid;
  row.hp = 10.0f;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  int deadCalls = 0;
  // The play mode takes away the drop but not the death call, which must come exactly once.
  enemy.enemyDeadCallBack = [&](Enemy&) { ++deadCalls; };
  enemy.agentHpController()->UpdateHp(-1000.0f);
  EXPECT_EQ(manager->dropItemProperty()->outCount(), 0u);
  EXPECT_EQ(deadCalls, 1);
}

TEST_F(WorldSideEnemyTest, WithDamageNumbersOffHitsShowNothingButStillCount) {
  engine().preferences().SetInt("ShowDamageFont", 0);
  row.hp = 100.0f;
  Enemy& enemy = SpawnEnemy(row, {5, 0});
  Step();
  const float gold = Gold();
  enemy.agentHpController()->UpdateHp(-10.0f);
  EXPECT_EQ(ActiveNumbers(), 0);
  EXPECT_LT(enemy.agentHpController()->currentHp.Value(), 100.0f);
  EXPECT_GT(Gold(), gold);
}

TEST_F(WorldSideEnemyTest, KnockbackFollowsThePowerOfTheRow) {
  engine::GameObject& player = scene().CreateGameObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({10, 0.5f});
  for (float power : {0.0f, 6.0f}) {
    row.hp = 1e9f;
    row.knockbackpower = power;
    Enemy& enemy = SpawnEnemy(row, {5, 0.1f});
    Step(30);
    const float x = enemy.transform().position().x;
    auto* mover = static_cast<EnemyMoveController*>(enemy.enemyMoveController());
    // The monster's own speed is cleared first, so that a push to the left can be told from patrol
    // movement.
    mover->rb->SetVelocity({0, 0});
    enemy.agentHpController()->SetKnockBack();
    EXPECT_EQ(mover->nowKnockBack, power > 0) << power;
    Step(6);
    // Pushed away from the player (who is to the right) only with a power.
    if (power > 0) {
      EXPECT_LT(enemy.transform().position().x, x - 0.1f);
    } else {
      EXPECT_NEAR(enemy.transform().position().x, x, 0.2f);
    }
    // Taken out before the next round spawns at the same spot, where the two could get in each
    // other's way.
    enemy.gameObject().SetActive(false);
  }
}

TEST_F(WorldSideEnemyTest, AFollowingMonsterIgnoresTurningWallsUntilItCalmsDown) {
  engine::GameObject& player = scene().CreateGameObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({20, 0.5f});
  // The wall's near face is at 7 - 0.1 = 6.9, between the monster at 5 and the player at 20, so
  // following leads straight into it.
  AddBlock(nullptr, "EnemyWall", {7, 1}, {0.2f, 2}, LayerMasks::EnemyWallLayer);
  row.hp = 1e9f;
  row.knockbackpower = 0;
  Enemy& enemy = SpawnEnemy(row, {5, 0.1f});
  auto* mover = static_cast<EnemyMoveController*>(enemy.enemyMoveController());
  Step();
  enemy.agentHpController()->UpdateHp(-1.0f);  // starts following: toward the player, past the wall
  EXPECT_EQ(mover->moveState.Value(), MoveState::FollowPlayer);
  Step(120);
  EXPECT_EQ(mover->moveDirectionType.Value(), MoveDirection::Right);
  EXPECT_LT(enemy.transform().position().x, 7.0f);  // pressed against the wall
  Step(60 * 7);
  EXPECT_EQ(mover->moveState.Value(), MoveState::Normal);
  EXPECT_EQ(mover->moveDirectionType.Value(), MoveDirection::Right);
  // Back to patrolling, the next touch of the wall turns it.
  mover->rb->SetVelocity({-2, 0});
  // Half a second of moving left breaks contact with the wall, so the run to the right makes a new
  // touch; staying pressed against it might give none.
  Step(30);
  mover->rb->SetVelocity({3, 0});
  Step(60);
  EXPECT_EQ(mover->moveDirectionType.Value(), MoveDirection::Left);
}

TEST_F(WorldSideEnemyTest, ContactHurtsThePlayerAboutOnceASecondWhileTheyTouch) {
  engine::GameObject& player = PlayerTemplate::BuildPlayer(scene(), {5, 0}, AutoManager::Instance().AutoMode);
  Step(30);
  auto* status = player.GetComponent<PlayerStatusController>();
  ASSERT_NE(status, nullptr);
  row.hp = 1e9f;
  row.attackpower = 7.0f;
  // A monster that stands still keeps overlapping the player, so the second hit depends on the
  // timer and not on a new contact.
  row.movespeed = 0.0f;
  Enemy& enemy = SpawnEnemy(row, {5, 0.05f});
  const float full = status->hp.Value();
  Step(10);
  EXPECT_FLOAT_EQ(status->hp.Value(), full - 7.0f);
  Step(40);  // still inside, the hitter is re-arming
  EXPECT_FLOAT_EQ(status->hp.Value(), full - 7.0f);
  Step(30);  // re-armed after a second: the player standing inside is hurt again
  // That makes 80 frames since the spawn, past one second but short of two, so exactly one more
  // hit of 7 fits.
  EXPECT_FLOAT_EQ(status->hp.Value(), full - 14.0f);
  enemy.gameObject().SetActive(false);
}

TEST_F(WorldSideEnemyTest, AFlyerGoesThroughPlatformsToItsWayPointsAtItsSpeed) {
  const EnemyTableData* flyer = nullptr;
  for (const EnemyTableData& r : TableManager::Instance().EnemyTable().dataArray) {
    for (const EnemyTemplateData& look : TableManager::Instance().EnemyTemplate().dataArray) {
      // A row names its look by templatename, and the look's mover tells whether it flies. The
      // null test keeps the first match.
      if (look.name == r.templatename && look.mover == "fly" && flyer == nullptr) flyer = &r;
    }
  }
  ASSERT_NE(flyer, nullptr);
  row = *flyer;
  row.hp = 1e9f;
  ASSERT_GT(row.movespeed, 0.f);
  AddBlock(nullptr, "Platform", {5, 3.5f}, {10, 0.5f});
  // Under the platform, bound for a point above it and then for one below it.
  Enemy& enemy = SpawnEnemy(row, {5, 2.0f});
  auto* mover = dynamic_cast<FlyEnemyMoveController*>(enemy.enemyMoveController());
  ASSERT_NE(mover, nullptr);
  // Every point goes below the platform, then the first is moved above it, so one lap has to cross
  // the platform both ways.
  mover->movePointContainer.fill({5, 1.5f});
  mover->movePointContainer[0] = {5, 6.0f};
  mover->nextPointIndex = 0;
  Step(2);
  EXPECT_NEAR(mover->rb->velocity().Length(), row.movespeed, 1e-3f);
  // Four units from y = 2 to y = 6 at movespeed, plus half a second of slack: a speed of 2 gives
  // 120 + 30 = 150 frames.
  const int frames = static_cast<int>(60.f * 4.0f / row.movespeed) + 30;
  float highest = enemy.transform().position().y;
  for (int i = 0; i < frames && mover->nextPointIndex == 0; ++i) {
    Step();
    highest = std::max(highest, enemy.transform().position().y);
  }
  EXPECT_GT(highest, 5.0f);
  EXPECT_EQ(mover->nextPointIndex, 1);
  // Then back down through it, round the low points, and up to the first one again.
  float lowest = highest;
  for (int i = 0; i < frames && mover->nextPointIndex != 0; ++i) {
    Step();
    lowest = std::min(lowest, enemy.transform().position().y);
  }
  // The platform's underside is at 3.5 - 0.25 = 3.25, so getting below 2.5 proves that the flyer
  // came back through it.
  EXPECT_LT(lowest, 2.5f);
  EXPECT_EQ(mover->nextPointIndex, 0);
  enemy.gameObject().SetActive(false);
}

}  // namespace
}  // namespace mageborn::testing
