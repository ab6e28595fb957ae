/*
 * Checks the single-boss raid from its payout sums to its live fight, and the entrance that leads
 * to it. The payout sums run on a made-up boss row and need no scene. The fight tests open the
 * raid, step past its intro and then drive it by hand: they deal damage, seed the boss's draw or
 * stop its routines, and read the outcome from the manager, the player's tables and the recorded
 * requests. Opening the mode again starts a new fight, so references to the manager and the boss
 * are taken after the last Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/hud/UiMoveStick.h"
#include "game/battle/hud/UiReactionButton.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/player/PlayerTemplate.h"
#include "game/battle/world/AgentHpController.h"
#include "game/battle/world/AlarmHitObject.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/SoundManager.h"
#include "game/framework/Utils.h"
#include "game/modes/BossContentsPortal.h"
#include "game/modes/BossHpBar.h"
#include "game/modes/SingleRaidEnemy.h"
#include "game/modes/SingleRaidManager.h"
#include "game/modes/UiBossContentsBoard.h"
#include "game/modes/UiBossResultPopup.h"
#include "game/screens/rewards/UiRewardList.h"
#include "tests/game/modes/ModeFixture.h"

namespace mageborn {
namespace {

// A raid row in round numbers: hp and rewardmaxhp are both 1000, so the share paid reads directly
// as held damage over 1000.
BossTableData Boss(std::vector<float> maxValues) {
  BossTableData boss;
  boss.hp = 1000;
  boss.rewardminhp = 250;
  boss.rewardmaxhp = 1000;
  boss.attackpowermin = 100;
  boss.attackpowermax = 400;
  // One type for each value keeps the two lists the same length. The loop has to come before the
  // move, which may leave maxValues empty.
  for (size_t i = 0; i < maxValues.size(); ++i) boss.rewardtypes.push_back(1);
  boss.rewardmaxvalues = std::move(maxValues);
  return boss;
}

TEST(RaidReward, DamageIsHeldToTheRewardRangeAndEachShareRoundedUp) {
  struct Case {
    float maxValue;
    double damage;
    int count;
    int64_t amount;
  };
  // The amount is held damage / 1000 x maxValue, rounded up, times the count. Damage 0 is held up
  // to 250 and pays 10 of 40; 2000 is held down to 1000 and pays the full 40; 510 of 30 gives
  // 15.3, so 16; ten runs at 500 pay 10 x 20 = 200.
  const Case cases[] = {
      {40, 0, 1, 10},   {40, 500, 1, 20}, {40, 2000, 1, 40}, {40, 500, 10, 200},
      {30, 500, 1, 15}, {30, 510, 1, 16}, {100, 150, 1, 25},  // 150 is held up to 250
  };
  for (const Case& c : cases) {
    const auto rewards = SingleRaidManager::RewardAmounts(Boss({c.maxValue}), c.damage, c.count);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].amount, c.amount) << c.damage << " damage x" << c.count << " of " << c.maxValue;
    EXPECT_EQ(rewards[0].itemType, Item_Type::BlueStone);
  }
  // Worked out in float, 150 of 1000 with 100 would come to 16.
  BossTableData low = Boss({100});
  // With the floor left at 250, the 150 would be lifted to it and pay 25, and the rounding of 0.15
  // x 100 would not be put to the test.
  low.rewardminhp = 0;
  EXPECT_EQ(SingleRaidManager::RewardAmounts(low, 150, 1)[0].amount, 15);
}

class SingleRaidTest : public testing::ModeFixture {
 protected:
  // The boss id is set before Open, so the raid loads boss 0; the ranking path checked below
  // carries the same number.
  SingleRaidTest() {
    GameManager::Instance().SetBossId(0);
    Open(ContentsType::SingleRaid);
  }
  SingleRaidManager& raid() { return Manager<SingleRaidManager>(); }
  float Gems() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // UpdateHp adds its argument, so damage goes in as a negative change. This is the path that also
  // moves the damage total, the bar and the end of the fight.
  void Hit(float damage) { raid().bossHpController->UpdateHp(-damage); }
};

// Writes the remaining hit points directly instead of through Hit, so only the damage formula is
// under test: attackpowermin at full hit points, attackpowermax at none.
TEST_F(SingleRaidTest, TheBossHitsHarderAsItLosesHitPoints) {
  SingleRaidEnemy& boss = *raid().singleRaidEnemy;
  const BossTableData& row = raid().bossTableData;
  EXPECT_FLOAT_EQ(boss.BossDamage(), row.attackpowermin);
  raid().bossRemainHp.Set(0);
  EXPECT_FLOAT_EQ(boss.BossDamage(), row.attackpowermax);
  // Below zero must read as zero, or the boss's damage would climb past attackpowermax.
  raid().bossRemainHp.Set(-5);
  EXPECT_FLOAT_EQ(boss.BossDamage(), row.attackpowermax);
}

TEST_F(SingleRaidTest, PatternTwoStrikesTheLastPointEveryThirdRun) {
  SingleRaidEnemy& boss = *raid().singleRaidEnemy;
  // With a single point each run would give the last one, and the check below would prove nothing.
  ASSERT_GE(boss.attack2SpawnPos.size(), 2u);
  // Starts the count afresh, so runs 3, 6 and 9 are the ones that must give the last point. The
  // runs between are not checked.
  boss.attack2Count = 0;
  for (int run = 1; run <= 9; ++run) {
    const engine::Vec2 at = boss.NextAttack2Position();
    if (run % 3 == 0) {
      EXPECT_EQ(at.x, boss.attack2SpawnPos.back().x) << "run " << run;
      EXPECT_EQ(at.y, boss.attack2SpawnPos.back().y) << "run " << run;
    }
  }
}

// A minute of the boss's patterns, with its random draw fixed: every pattern's zone shows and
// then strikes, its sound comes with the strike, and the boss swings after each pattern.
TEST_F(SingleRaidTest, ThePatternsShowTheirZonesStrikeWithTheirSoundsAndTheBossSwings) {
  // Lives in the persistent scene so that it outlasts the Open below and can still be read at the
  // end.
  auto& sound = engine().scenes().persistentScene().CreateGameObject("Sound").AddComponent<SoundManager>();
  Open(ContentsType::SingleRaid);
  SingleRaidManager& r = raid();
  SingleRaidEnemy& boss = *r.singleRaidEnemy;
  // Seeded while the intro still runs, before the boss starts its patterns, so the same sequence
  // is drawn each time.
  boss.patternRandom().Seed(7);
  Advance(SingleRaidManager::IntroSeconds + 0.2);
  // Drops what the intro played, so the counts hold the fight's sounds alone.
  sound.ClearPlayedSounds();
  PlayerStatusController& mage = PlayerStatusController::Instance();
  // One warning zone and how it stood in the frame before, which lets the loop count changes
  // instead of frames.
  struct Zone {
    std::string pattern;
    AlarmHitObject* alarm;
    int shown = 0;
    int struck = 0;
    bool wasShown = false;
    bool wasStriking = false;
  };
  std::vector<Zone> zones;
  // Pattern 1 has several zones, each tracked on its own but counted together under "1".
  for (AlarmHitObject* a : boss.alarmHitObject_1) zones.push_back({"1", a});
  zones.push_back({"2", boss.alarmHitObject_2});
  zones.push_back({"3", boss.alarmHitObject_3});
  zones.push_back({"4", boss.alarmHitObject_4});
  std::map<std::string, int> shownBy;
  std::map<std::string, int> struckBy;
  int swings = 0;
  bool swinging = false;
  // At most 55 seconds of frames, which ends inside the 60-second fight, so the timer cannot cut a
  // pattern short.
  for (int frame = 0; frame < 60 * 55 && r.contentsState.Value() == ContentsState::Fight; ++frame) {
    mage.UpdateHp(1e9f);  // the weak mage lives through the minute
    Step();
    for (Zone& z : zones) {
      const bool shown = z.alarm->gameObject().activeSelf();
      // A zone harms only while it is showing and its collider is on; the collider's flag alone
      // could still be set on a hidden zone.
      const bool striking = shown && z.alarm->GetComponent<engine::BoxCollider2D>()->enabled();
      // Counts the frame where the state turns on. A zone that shows for 90 frames and has its
      // collider on for the last 30 adds one to each count, not 90 and 30.
      if (shown && !z.wasShown) ++shownBy[z.pattern];
      if (striking && !z.wasStriking) ++struckBy[z.pattern];
      z.wasShown = shown;
      z.wasStriking = striking;
    }
    // Swings are counted the same way, by the frame in which the animation becomes "attack".
    const bool attack = boss.CurrentAnimation() == "attack";
    if (attack && !swinging) ++swings;
    swinging = attack;
    // Ends between patterns: a zone lasts past its sound, so none is pending then.
    if (frame > 60 * 45 && std::none_of(zones.begin(), zones.end(), [](const Zone& z) { return z.wasShown; })) break;
  }
  // Had the fight ended early, the loop would have stopped with zones half played and the counts
  // below would mean little.
  ASSERT_EQ(r.contentsState.Value(), ContentsState::Fight);
  EXPECT_EQ(boss.CurrentAnimation() == "Idle" || boss.CurrentAnimation() == "attack", true) << boss.CurrentAnimation();
  for (const char* p : {"1", "2", "3", "4"}) {
    EXPECT_GT(shownBy[p], 0) << "pattern " << p << " showed its zone";
    // The counts can be equal because the loop stops with no zone showing, so no warning is left
    // waiting for its strike.
    EXPECT_EQ(struckBy[p], shownBy[p]) << "each zone of pattern " << p << " struck after its warning";
  }
  const auto& counts = sound.playCounts();
  // A sound that was not played has no entry, and at() would throw on it, so it is read as 0.
  auto heard = [&](const char* name) { return counts.contains(name) ? counts.at(name) : 0; };
  // The sound comes as the zone turns harmful, a second after it shows.
  EXPECT_EQ(heard("BossSkill1"), struckBy["1"]) << "one sound for each strike of the strip";
  EXPECT_EQ(heard("BossSkill2"), struckBy["2"]);
  // Patterns 3 and 4 share one sound, so their strikes are added up.
  EXPECT_EQ(heard("BossSkill3"), struckBy["3"] + struckBy["4"]);
  // Pattern 1 is left out because its count is of zones, not of runs. Its own swings only add to
  // the total, hence the "at least" below.
  const int patterns = shownBy["2"] + shownBy["3"] + shownBy["4"];
  EXPECT_GE(swings, patterns) << "the boss swings after every pattern";
}

TEST_F(SingleRaidTest, TheFightStartsAfterTheIntroAndEndsAsAClearAtZero) {
  SingleRaidManager& r = raid();
  // A signed-in player has a record per boss; this session starts with none.
  db().bossServerTable.TableDatas().Set(r.bossTableData.stringid, std::make_shared<BossServerData>(0, 0, 0));
  EXPECT_FALSE(r.singleRaidEnemy->gameObject().activeSelf());
  EXPECT_TRUE(r.directionUi->activeSelf());
  Shot("mode-raid-intro");
  Advance(SingleRaidManager::IntroSeconds + 0.2);
  EXPECT_TRUE(r.singleRaidEnemy->gameObject().activeSelf());
  EXPECT_FALSE(r.directionUi->activeSelf());
  EXPECT_EQ(r.timerText->text, "남은시간 : 60");
  const float hp = r.bossTableData.hp;
  // Takes 40%, which leaves the gauge at 0.6, just under the 0.61 checked below.
  Hit(hp * 0.4f);
  EXPECT_EQ(r.contentsState.Value(), ContentsState::Fight);
  // Damage dealt and hit points left must add up to the full amount. The tolerance grows with hp
  // because these are floats.
  EXPECT_NEAR(r.damageAmount.Value() + r.bossRemainHp.Value(), hp, hp * 1e-5f);
  ASSERT_NE(r.bossHpBar, nullptr);
  EXPECT_NEAR(r.bossHpBar->gauge->fillAmount, r.bossRemainHp.Value() / hp, 1e-5f);
  EXPECT_LT(r.bossHpBar->gauge->fillAmount, 0.61f);
  EXPECT_EQ(r.bossHpBar->gaugeDescription->text,
            Utils::ConvertBigFloat(r.bossRemainHp.Value()) + "/" + Utils::ConvertBigFloat(hp));
  const engine::Vec2 bossAt = r.singleRaidEnemy->transform().position();
  PlayerStatusController::Instance().transform().SetPosition({bossAt.x - 7, bossAt.y + 0.5f});
  Advance(3);
  Shot("mode-raid-fight");
  // Read just before the last blow, so the difference afterwards is the payout alone.
  const float gems = Gems();
  // Damage past the boss's hit points still counts.
  Hit(hp * 2.0f);
  EXPECT_EQ(r.contentsState.Value(), ContentsState::Clear);
  EXPECT_GT(r.damageAmount.Value(), hp);
  EXPECT_FALSE(r.singleRaidEnemy->gameObject().activeSelf());
  EXPECT_FALSE(r.bossHpBar->gameObject().activeSelf()) << "the bar goes with the band at the end";
  EXPECT_EQ(r.bossHpBar->gauge->fillAmount, 0.0f) << "damage past zero leaves the bar empty, not reversed";
  EXPECT_EQ(r.bossHpBar->gaugeDescription->text, "0/" + Utils::ConvertBigFloat(hp));
  // The record put in above started at 0 clears, so this one win makes it 1.
  EXPECT_EQ(db().bossServerTable.Find(r.bossTableData.stringid)->clear.Value(), 1);
  // Uses the same sum the manager pays by, with the whole damage total, overkill included; the sum
  // holds it to the reward range itself.
  const auto expected = SingleRaidManager::RewardAmounts(r.bossTableData, r.damageAmount.Value(), 1);
  EXPECT_FLOAT_EQ(Gems(), gems + static_cast<float>(expected[0].amount));
  EXPECT_EQ(r.uiBossResultPopup->rewardParent->VisibleCount(), static_cast<int>(expected.size()));
  const auto scores = Requests("/v1/rankings/Rank_Boss_0/score");
  ASSERT_EQ(scores.size(), 1u);
  // The score is the damage total, not the boss's hit points. The 1.0 leaves room for the number's
  // trip through text.
  EXPECT_NEAR(nlohmann::json::parse(scores[0].body)["columns"]["Score"].get<double>(), r.damageAmount.Value(), 1.0);
  Step(10);
  Shot("mode-raid-result");
  // One result: hitting or the time running out afterwards pays nothing more.
  const float after = Gems();
  // Longer than the 60-second timer, so a timer still running would have ended the raid a second
  // time by now.
  Advance(62);
  EXPECT_FLOAT_EQ(Gems(), after);
}

TEST_F(SingleRaidTest, DyingOrRunningOutOfTimeStillScoresAndPays) {
  for (bool die : {false, true}) {
    Open(ContentsType::SingleRaid);
    SingleRaidManager& r = raid();
    Advance(SingleRaidManager::IntroSeconds + 0.2);
    Hit(r.bossTableData.rewardmaxhp * 0.5f);
    // Taken after the hit, so the rise checked below comes from the end of the raid.
    const float gems = Gems();
    if (die) {
      PlayerStatusController& player = PlayerStatusController::Instance();
      // One more than the mage has left: with 50 hit points the change is -51, enough to kill
      // whatever the current value.
      player.UpdateHp(-player.hp.Value() - 1);
      Advance(0.5);
    } else {
      // The boss holds still, so the weak mage lives to see the time run out.
      r.singleRaidEnemy->StopAllRoutines();
      Advance(62);
    }
    EXPECT_EQ(r.contentsState.Value(), die ? ContentsState::Dead : ContentsState::TimerEnd);
    EXPECT_GT(Gems(), gems);
    EXPECT_TRUE(r.uiBossResultPopup->rootObject->activeSelf());
  }
}

// What of the raid a player must see: the boss, each strike zone wherever a pattern puts it and
// the mage, on the floor or on a ledge, against every widget of the live screen. The view is at
// its closest setting, where the least fits.
TEST_F(SingleRaidTest, TheBossItsZonesAndTheMageStayClearOfTheWidgets) {
  // The constructor has already opened the raid once, so the mode is opened again for the new
  // setting to apply from its start.
  engine().preferences().SetFloat("view", 0.0f);
  Open(ContentsType::SingleRaid);
  SingleRaidManager& r = raid();
  Advance(SingleRaidManager::IntroSeconds + 0.2);
  SingleRaidEnemy& boss = *r.singleRaidEnemy;
  // With its routines stopped the boss starts no pattern, so it stays put while the mage is moved
  // about.
  boss.StopAllRoutines();
  const auto* bossView = boss.gameObject().GetComponentInChildren<engine::SkeletonRenderer>();
  std::vector<Seen> zones;
  // Works out where a zone would stand from its collider's size, without having to play the
  // pattern that puts it there.
  auto zone = [&](const std::string& name, AlarmHitObject* alarm, engine::Vec2 at) {
    zones.push_back(Standing(name, at, alarm->GetComponent<engine::BoxCollider2D>()->size()));
  };
  zone("pattern 1 at the strip's left end", boss.alarmHitObject_1.front(), boss.atk_minPos);
  zone("pattern 1 at the strip's right end", boss.alarmHitObject_1.front(), boss.atk_maxPos);
  for (const engine::Vec2& p : boss.attack2SpawnPos) zone("pattern 2", boss.alarmHitObject_2, p);
  for (const engine::Vec2& p : boss.alarmHitObjectSpawnPos) zone("pattern 3", boss.alarmHitObject_3, p);
  zone("pattern 4", boss.alarmHitObject_4, boss.alarmHitObject_4->transform().position());

  engine::Rect drawn;
  ASSERT_TRUE(bossView->WorldBounds(drawn));
  EXPECT_LT(drawn.height, 3.8f) << "the boss stands taller than the fight's band";
  const engine::Vec2 bossAt = boss.transform().position();
  PlayerStatusController& mage = PlayerStatusController::Instance();
  std::vector<std::string> faults;
  // Four distances, each on the floor and on a ledge, make eight places to look from.
  for (float x : {r.playerStart.x, bossAt.x - 14, bossAt.x - 7, bossAt.x - 3}) {
    for (float y : {bossAt.y, LedgeTop(bossAt.y)}) {
      // Set slightly above the ground, then given a second of frames to land and for the view to
      // follow.
      mage.transform().SetPosition({x, y + 0.05f});
      Step(60);
      // Measured again at each place, since the boss's animation changes its outline.
      ASSERT_TRUE(bossView->WorldBounds(drawn));
      std::vector<Seen> seen = zones;
      seen.push_back({"the boss", drawn});
      seen.push_back(Standing("the mage", mage.transform().position(), PlayerTemplate::bodySize));
      const std::string where =
          "mage at x " + std::to_string(static_cast<int>(x)) + (y > bossAt.y ? " on a ledge" : "");
      // Faults are gathered instead of stopping at the first, so one run names each widget in the
      // way and where the mage stood.
      for (const std::string& f : Covered(where, seen)) faults.push_back(f);
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
  Shot("mode-raid-arena");
}

// The first field map, with the whole shell: the raid's entrance stands on it.
class BossPortalTest : public testing::FieldShellFixture {};

TEST_F(BossPortalTest, StandingInTheEntranceOffersTheBoardUnlessAutoHuntIsOn) {
  auto* portal = engine().scenes().activeScene()->FindObjectOfType<BossContentsPortal>();
  ASSERT_NE(portal, nullptr) << "the first map has the raid's entrance";
  UiReactionButton& button = UiReactionButton::Instance();
  // Puts the mage on the entrance and gives it ten frames to notice.
  auto standIn = [&] {
    PlayerStatusController::Instance().transform().SetPosition(portal->transform().position());
    Step(10);
  };
  standIn();
  ASSERT_TRUE(button.shown());
  EXPECT_EQ(button.description->text, "보스전");
  Shot("boss-portal-offer");
  button.OnClickButton();
  Step(3);
  ASSERT_TRUE(portal->BoardOpen());
  EXPECT_FALSE(button.shown()) << "the board covers the offer";
  Shot("boss-portal-board");
  UiBossContentsBoard* board = portal->contentsPopup;
  // Closing the board while the mage still stands in the entrance must bring the offer back.
  board->rootObject->SetActive(false);
  Step(3);
  EXPECT_TRUE(button.shown());

  // Up on the pad opens the same board.
  UiMoveStick::Instance().Vertical = 1;
  Step(3);
  // The stick is let go before the board is closed, or the held direction could open it again.
  UiMoveStick::Instance().Vertical = 0;
  EXPECT_TRUE(portal->BoardOpen());
  EXPECT_EQ(portal->contentsPopup, board);
  board->rootObject->SetActive(false);

  // Auto-hunt neither offers nor opens it.
  AutoManager::Instance().SetAuto(true);
  // Places the mage afresh with auto-hunt on, so the offer is refused on arrival and not merely
  // left over.
  standIn();
  UiMoveStick::Instance().Vertical = 1;
  Step(3);
  UiMoveStick::Instance().Vertical = 0;
  EXPECT_FALSE(button.shown());
  EXPECT_FALSE(portal->BoardOpen());
  // Switched off again before the last part, which needs the offer to appear before it can be
  // taken away.
  AutoManager::Instance().SetAuto(false);

  // Walking out takes the offer away.
  standIn();
  EXPECT_TRUE(button.shown());
  PlayerStatusController::Instance().transform().SetPosition(portal->transform().position() + engine::Vec2{8, 0});
  Step(10);
  EXPECT_FALSE(button.shown());
}

}  // namespace
}  // namespace mageborn
