/*
 * Plays the timed defense mode in simulated frames and checks its countdown, spawn pace, pay,
 * enemy reuse, screen layout, auto targeting and exit. The first fixture opens the mode in its
 * constructor, and the tests then move time with Advance. Where the number of goblins matters, a
 * test first stops the spawn routine and calls SpawnEnemy itself. Kills go through the goblin's hp
 * controller to the manager's count, which turns into gems when the time ends. The second fixture
 * starts on the field and lets the balance policy enter, play and leave the mode frame by frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleObjectManager.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/battle/world/AgentHpController.h"
#include "game/data/player/TutorialProgress.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/modes/BalanceModePolicy.h"
#include "game/modes/BonusDefenseEnemy.h"
#include "game/modes/BonusDefenseManager.h"
#include "game/modes/UiBonusDefenseResultPopup.h"
#include "game/modes/UiContentsExitButton.h"
#include "tests/game/modes/ModeFixture.h"

namespace mageborn {
namespace {

class BonusDefenseTest : public testing::ModeFixture {
 protected:
  // The gems are set before the mode opens, so a payout reads as the difference from 1000.
  BonusDefenseTest() {
    db().goodsTable.SetLocal(GoodsTable::BlueStone, 1000);
    Open(ContentsType::BonusDefense);
  }
  BonusDefenseManager& dungeon() { return Manager<BonusDefenseManager>(); }
  float Gems() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // Returns pointers in a vector of its own, so a caller can kill goblins while looping over it
  // even though a kill switches the goblin's object off.
  std::vector<BonusDefenseEnemy*> Running() {
    std::vector<BonusDefenseEnemy*> out;
    auto& pools = BattleObjectManager::Instance().poolContainer;
    pools.at(BonusDefenseManager::poolName)->ForEachOut([&](PoolItem& item) {
      if (item.gameObject().activeSelf()) out.push_back(item.GetComponent<BonusDefenseEnemy>());
    });
    return out;
  }
  // Damage is a negative change. Going through the hp controller makes the goblin report its death
  // to the handler given to Initialize, which a plain deactivation would not test.
  void Kill(BonusDefenseEnemy& goblin) { goblin.agentHpController->UpdateHp(-100.0f); }
};

TEST_F(BonusDefenseTest, CountsDownFromPlayTimeAndEndsASecondAfterZero) {
  BonusDefenseManager& d = dungeon();
  ASSERT_NE(d.timerText, nullptr);
  EXPECT_EQ(d.playTime, 60);
  EXPECT_EQ(d.timerText->text, "남은시간 : 60");
  // The half second keeps each check away from the moment the number changes. The checks fall at
  // 59.5, 60.5 and 61.5 s, showing 1, then 0, then the result.
  Advance(59.5);
  EXPECT_EQ(d.timerText->text, "남은시간 : 1");
  Advance(1.0);
  EXPECT_EQ(d.timerText->text, "남은시간 : 0");
  EXPECT_FALSE(d.resultPopup->rootObject->activeSelf());
  EXPECT_FALSE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_12_ClearGoblin)));
  Advance(1.0);
  EXPECT_TRUE(d.resultPopup->rootObject->activeSelf());
  EXPECT_TRUE(Running().empty()) << "the time's end clears the field";
  EXPECT_TRUE(TutorialProgress::IsCleared(static_cast<int>(TutorialStep::_12_ClearGoblin)))
      << "the tutorial's goblin task is done at the time's end";
}

TEST_F(BonusDefenseTest, GoblinsComeFasterFromTwentySecondsLeft) {
  BonusDefenseManager& d = dungeon();
  // The running countdown uses this same field, so the value is kept and put back before time
  // moves again.
  const int shown = d.remainSec;
  // The pairs 21 and 20 pin the boundary: 20 seconds left already has the shorter delay.
  for (auto [remain, delay] : std::vector<std::pair<int, float>>{{60, 0.3f}, {21, 0.3f}, {20, 0.2f}, {0, 0.2f}}) {
    d.remainSec = remain;
    EXPECT_FLOAT_EQ(d.CurrentSpawnDelay(), delay) << remain << " s left";
  }
  d.remainSec = shown;
  Advance(40.5);  // the countdown shows 20 from 40 s on
  const int slow = d.spawnedCount();
  // About 133 goblins come in the slow part and 100 in the fast part. The tolerance of 2 takes up
  // the extra half second and the rounding to frames.
  EXPECT_NEAR(slow, 40.0 / 0.3, 2);
  Advance(20.0);
  EXPECT_NEAR(d.spawnedCount() - slow, 20.0 / 0.2, 2);
}

TEST_F(BonusDefenseTest, KillsArePaidOnceWhenTheTimeIsUp) {
  BonusDefenseManager& d = dungeon();
  // Without this the routine would add goblins of its own and the count of 17 would not hold.
  d.StopRoutine(d.spawnRoutine);
  for (int i = 0; i < 17; ++i) d.SpawnEnemy();
  for (BonusDefenseEnemy* goblin : Running()) Kill(*goblin);
  EXPECT_EQ(d.enemyDeadCount.Value(), 17);
  EXPECT_EQ(d.enemyKillCount->text, "17처치");
  EXPECT_FLOAT_EQ(Gems(), 1000) << "nothing is paid before the end";
  // 62 s passes the 60 s countdown and the second after it. The pay is 300 gems a kill: 17 * 300 =
  // 5100.
  Advance(62);
  EXPECT_FLOAT_EQ(Gems(), 1000 + 5100);
  EXPECT_EQ(d.resultPopup->description->text, "17 처치 완료!");
  // Ends the time a second time by hand, which must not pay the 17 kills again.
  d.TimerEnd();
  Advance(1);
  EXPECT_FLOAT_EQ(Gems(), 1000 + 5100) << "paid once";
}

TEST_F(BonusDefenseTest, NoKillsPayNothingAndAGoblinAtTheWallIsNotCounted) {
  BonusDefenseManager& d = dungeon();
  d.StopRoutine(d.spawnRoutine);
  PlayerStatusController& player = PlayerStatusController::Instance();
  const float hp = player.hp.Value();
  d.SpawnEnemy();
  ASSERT_EQ(Running().size(), 1u);
  // It runs through the mage on its way and vanishes at the wall in the middle.
  Advance(12);
  EXPECT_TRUE(Running().empty());
  EXPECT_EQ(d.enemyDeadCount.Value(), 0);
  EXPECT_FLOAT_EQ(player.hp.Value(), hp);
  // Together with the 12 s above this makes 62 s, past the result.
  Advance(50);
  EXPECT_EQ(d.resultPopup->description->text, "0 처치 완료!");
  EXPECT_FLOAT_EQ(Gems(), 1000);
}

// A goblin back from the pool hears only its new use: its last handler would count twice.
TEST_F(BonusDefenseTest, AReusedGoblinReportsOnlyToItsNewHandler) {
  BonusDefenseManager& d = dungeon();
  d.StopRoutine(d.spawnRoutine);
  d.SpawnEnemy();
  BonusDefenseEnemy& goblin = *Running().front();
  int oldCalls = 0;
  int newCalls = 0;
  goblin.Initialize(0.3f, 3.0f, {1, 0}, [&] { ++oldCalls; });
  // Initializing twice stands for two uses of one pooled object. The second handler must replace
  // the first, or one kill would raise both counters.
  goblin.Initialize(0.3f, 3.0f, {1, 0}, [&] { ++newCalls; });
  Kill(goblin);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
  EXPECT_FALSE(goblin.gameObject().activeSelf());
}

// Goblins run on the floor and on the ledges toward the wall; with the mage anywhere, on the
// floor or a ledge, none of them (nor their bars) runs under a widget. The closest view fits least.
TEST_F(BonusDefenseTest, GoblinsAndTheMageStayClearOfTheWidgets) {
  // Set before the mode is opened again, since the fixture's constructor opened it without this
  // preference.
  engine().preferences().SetFloat("view", 0.0f);
  Open(ContentsType::BonusDefense);
  BonusDefenseManager& d = dungeon();
  d.StopRoutine(d.spawnRoutine);
  const float floor = d.arenaFloor;
  const float ledge = LedgeTop(floor);
  // LedgeTop gives back the floor when it finds no platform. Without this check the ledge cases
  // would quietly repeat the floor cases.
  ASSERT_GT(ledge, floor + 1) << "the map has its ledges";
  d.SpawnEnemy();
  ASSERT_EQ(Running().size(), 1u);
  // Its bar floats above it.
  const engine::Vec2 goblin = Running().front()->GetComponent<engine::BoxCollider2D>()->size() + engine::Vec2{0, 0.45f};
  // The live goblin was needed for its collider size. From here goblins are plain boxes that don't
  // move, so the result doesn't hang on timing.
  Running().front()->gameObject().SetActive(false);
  std::vector<Seen> goblins;
  for (const auto& points : {d.spawnPointsLeft, d.spawnPointsRight}) {
    for (const engine::Vec2& p : points) {
      // A spawn point no more than 0.1 below the ledge top, or above it, counts as standing on the
      // ledge, the others as on the floor.
      const float on = p.y > ledge - 0.1f ? ledge : floor;
      for (float dx : {0.0f, 4.0f, 8.0f}) {
        const float x = &points == &d.spawnPointsLeft ? p.x + dx : p.x - dx;
        goblins.push_back(
            Standing("a goblin at x " + std::to_string(static_cast<int>(x)) + (on > floor ? " on a ledge" : ""),
                     {x, on}, goblin));
      }
    }
  }
  PlayerStatusController& mage = PlayerStatusController::Instance();
  std::vector<std::string> faults;
  for (const engine::Vec2& p : d.spawnPointsLeft) {
    // Near the left spawn point, at the start, and the spawn point mirrored about the start. With
    // a start of 0 and a point at -8 these are -6, 0 and 8.
    for (float x : {p.x + 2, d.playerStart.x, 2 * d.playerStart.x - p.x}) {
      for (float y : {floor, ledge}) {
        mage.transform().SetPosition({x, y + 0.05f});
        // One second of frames passes before the boxes are projected, because Covered uses the
        // camera as it stands at that moment.
        Step(60);
        std::vector<Seen> seen = goblins;
        // Takes the mage's position after those frames, not the one set above, which was 0.05 over
        // the surface.
        seen.push_back(Standing("the mage", mage.transform().position(), PlayerTemplate::bodySize));
        const std::string where = "mage at x " + std::to_string(static_cast<int>(x)) + (y > floor ? " on a ledge" : "");
        for (const std::string& f : Covered(where, seen)) faults.push_back(f);
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  // Joined into one message, so a single run lists each bad position.
  EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(BonusDefenseTest, AutoHuntChasesTheNearestGoblin) {
  BonusDefenseManager& d = dungeon();
  d.StopRoutine(d.spawnRoutine);
  d.SpawnEnemy();
  d.SpawnEnemy();
  d.SpawnEnemy();
  std::vector<BonusDefenseEnemy*> goblins = Running();
  ASSERT_EQ(goblins.size(), 3u);
  const engine::Vec2 player = PlayerStatusController::Instance().transform().position();
  goblins[0]->transform().SetPosition({player.x + 9, player.y});
  // The nearest goblin is second in the list and on the other side of the mage, so picking the
  // first, the last or just those to the right would fail.
  goblins[1]->transform().SetPosition({player.x - 4, player.y});
  goblins[2]->transform().SetPosition({player.x + 12, player.y});
  AutoManager& autoHunt = AutoManager::Instance();
  // Clears the target an earlier frame may have chosen, so FindTarget has to pick afresh.
  autoHunt.currentTarget.Reset();
  autoHunt.FindTarget();
  EXPECT_EQ(autoHunt.currentTarget.get(), &goblins[1]->gameObject());
}

TEST_F(BonusDefenseTest, LeavingAsksFirstUnlessTheButtonSaysNot) {
  auto* exit = engine().scenes().activeScene()->FindObjectOfType<UiContentsExitButton>();
  ASSERT_NE(exit, nullptr);
  Tap(exit->gameObject());
  auto* ask = engine().scenes().persistentScene().FindObjectOfType<UiYesNoPopup>();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(ask->gameObject().activeInHierarchy());
  EXPECT_EQ(GameManager::Instance().contentsType, ContentsType::BonusDefense);
  // With the flag off the same click skips the question and goes back to the field at once.
  exit->ShowWarningMessage = false;
  exit->OnClickExitButton();
  EXPECT_EQ(GameManager::Instance().contentsType, ContentsType::NormalField);
}

TEST_F(BonusDefenseTest, Pictures) {
  Advance(3);
  Shot("mode-bonus-defense");
  // 63 s in all, so the result popup is up for the second picture.
  Advance(60);
  Shot("mode-bonus-defense-result");
}

// The balance run's player: the defense once a game day when it is open and affordable.
class BalanceModePolicyTest : public testing::ModeFixture {
 protected:
  BalanceModePolicyTest() {
    // Open registers an empty loading scene, so the one that passes on to the field has to be
    // registered after it.
    Open(ContentsType::NormalField);
    // Mode and field loads go through to the field, as in the run.
    engine().scenes().Register(
        GameManager::kLoadingSceneIndex,
        {"Loading", {[](engine::Scene& s) { s.manager().LoadScene(GameManager::kFieldSceneIndex); }}});
  }
  // One policy step and one game frame per 1/60 s. The clock is passed by reference, so the caller
  // can go on from where the play ended.
  void Play(BalanceModePolicy& policy, double& now, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      now += 1.0 / 60.0;
      policy.Step(now);
      Step();
    }
  }
};

TEST_F(BalanceModePolicyTest, PlaysTheDefenseOnceADayWhenOpenAndKeepsWhatItPaid) {
  BalanceModePolicy policy;
  double now = 100;
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 5000);
  db().statusTable.SetLocal(StatusTable::Level, 29);
  EXPECT_FALSE(policy.Step(now)) << "locked below level 30";
  db().statusTable.SetLocal(StatusTable::Level, 30);
  Play(policy, now, 70);  // in, the countdown, the result and back to the field
  ASSERT_EQ(policy.defense().size(), 1u);
  EXPECT_EQ(GameManager::Instance().contentsType, ContentsType::NormalField);
  EXPECT_EQ(policy.defense()[0].gems, static_cast<long long>(policy.defense()[0].kills) * 300);
  // 500 gems is the price of entry, and the kills come back at 300 each. With 10 kills 5000
  // becomes 7500.
  EXPECT_FLOAT_EQ(db().goodsTable.Value(GoodsTable::BlueStone),
                  5000.0f - 500.0f + static_cast<float>(policy.defense()[0].gems));
  Step(10);
  EXPECT_FALSE(policy.Step(now + 60)) << "once a day";
  // A day is 86400 s on the policy's clock, so 100 and 86410 fall on different days.
  EXPECT_TRUE(policy.Step(86400 + 10)) << "again the next day";
}

}  // namespace
}  // namespace mageborn
