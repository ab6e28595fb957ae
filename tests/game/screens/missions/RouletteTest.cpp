/*
 * Spins the bonus wheel and checks what it costs, what it pays and when the player is told. A spin
 * takes one coin and pays at once, while the turning and the announcement follow over the next
 * fraction of a second, so tests read the balances right after the call and wait before reading
 * alarms. To make the random parts testable, the slots are overwritten with one known prize or
 * with chosen weights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/TutorialProgress.h"
#include "game/screens/missions/UiRoulette.h"
#include "game/screens/shell/UiBonusRoulletRedDot.h"
#include "game/screens/shell/UiMainMenu.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class RouletteTest : public testing::ScreensFixture {
 protected:
  RouletteTest() : wheel_(UiRoulette::Build(ui())) {
    db().goodsTable.Initialize();
    db().statusTable.Initialize();
    Sent("tables");
    wheel_.gameObject().SetActive(true);
    Step();
  }
  float Goods(const std::string& key) { return db().goodsTable.Value(key); }
  void SetCoins(float n) { db().goodsTable.GetTableData(GoodsTable::BonusSpinKey)->Set(n); }
  // Every slot the same prize, so a spin's pay is known.
  void OnlyPrize(int type, float min, float max) {
    for (auto& row : wheel_.tableDataShuffled) row.itemtype = type, row.min = min, row.max = max;
  }

  UiRoulette& wheel_;
};

// Both ends are cut to whole numbers and the upper one is left out: 2.9 to 5.7 becomes 2 to 5 and
// gives 2, 3 or 4. Equal ends give that amount instead of an empty range. Each case is drawn 200
// times because the result is random.
TEST_F(RouletteTest, AmountsStayInTheirBoundsWithTheUpperEndLeftOut) {
  ASSERT_EQ(wheel_.tableDataShuffled.size(), 8u);
  struct Case {
    float min, max;
    int low, high;
  } cases[] = {{100, 101, 100, 100}, {100, 100, 100, 100}, {1, 3, 1, 2}, {2.9f, 5.7f, 2, 4}};
  for (const Case& c : cases) {
    wheel_.tableDataShuffled[0].min = c.min;
    wheel_.tableDataShuffled[0].max = c.max;
    for (int i = 0; i < 200; ++i) {
      const int a = wheel_.GetRewardAmount(0);
      ASSERT_GE(a, c.low) << c.min << ".." << c.max;
      ASSERT_LE(a, c.high) << c.min << ".." << c.max;
    }
  }
}

// Weights are relative: 3 against 1 gives slot 5 a share of 3/4, and slots of weight 0 never come
// up. Over 4000 draws the share's standard deviation is about 0.007, so a margin of 0.03 rarely
// fails by chance.
TEST_F(RouletteTest, PicksFollowTheWeightsAndSlotsLandAt45DegreeSteps) {
  for (auto& row : wheel_.tableDataShuffled) row.prob = 0;
  wheel_.tableDataShuffled[5].prob = 3;
  wheel_.tableDataShuffled[2].prob = 1;
  int five = 0, two = 0;
  for (int i = 0; i < 4000; ++i) {
    const int s = wheel_.GetRandomIdx();
    ASSERT_TRUE(s == 5 || s == 2);
    (s == 5 ? five : two)++;
  }
  EXPECT_NEAR(five / 4000.0, 0.75, 0.03);
  // One slot is 45 degrees: 225 / 45 is 5, a full turn wraps from 8 to 0, and -45 counts back to
  // 7.
  EXPECT_EQ(UiRoulette::SlotAt(225), 5);
  EXPECT_EQ(UiRoulette::SlotAt(360), 0);
  EXPECT_EQ(UiRoulette::SlotAt(-45), 7);
}

TEST_F(RouletteTest, ASpinTakesItsCoinAndPaysBeforeTurningAndASecondPressWaits) {
  // Two coins, so that the second press is refused because the wheel is turning and not for want
  // of a coin.
  SetCoins(2);
  OnlyPrize(static_cast<int>(Item_Type::BlueStone), 50, 51);
  const float stones = Goods(GoodsTable::BlueStone);
  const int bonusTask = static_cast<int>(TutorialStep::_9_GetBonusReward);
  EXPECT_FALSE(TutorialProgress::IsCleared(bonusTask));
  wheel_.SpinSlot();
  // Paid at once, before the wheel has turned a frame; the spin is also the tutorial's roulette task.
  EXPECT_TRUE(TutorialProgress::IsCleared(bonusTask));
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BonusSpinKey), 1);
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BlueStone), stones + 50);
  EXPECT_TRUE(wheel_.Spinning());
  wheel_.SpinSlot();  // refused while the first runs
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BonusSpinKey), 1);
  // The announcement is looked for only after a wait, although the stones were added before the
  // first frame.
  Wait(0.3);
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"마나스톤 50획득!!"});
  Wait(0.5);
  EXPECT_FALSE(wheel_.Spinning());
  const auto writes = Sent("transaction");
  ASSERT_FALSE(writes.empty());
  EXPECT_NE(writes.back().body.find("BonusSpin"), std::string::npos);
  EXPECT_NE(writes.back().body.find("BlueStone"), std::string::npos);
}

TEST_F(RouletteTest, MemoryIsPaidAndAnUnpayablePrizeTakesTheCoinWithoutBeingAnnounced) {
  SetCoins(2);
  OnlyPrize(static_cast<int>(Item_Type::Memory), 10, 11);
  const int memory = db().statusTable.Value(StatusTable::Memory);
  wheel_.SpinSlot();
  Wait(0.8);
  EXPECT_EQ(db().statusTable.Value(StatusTable::Memory), memory + 10);
  ClosePopups();
  OnlyPrize(static_cast<int>(Item_Type::Weapon0), 1, 2);
  wheel_.SpinSlot();
  Wait(0.8);
  // Both coins are gone: one bought the memory, the other the prize that could not be paid.
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BonusSpinKey), 0);
  for (const auto& text : AlarmTexts()) EXPECT_EQ(text.find("획득"), std::string::npos) << text;
}

TEST_F(RouletteTest, AutoSpinsUntilTheCoinsRunOutThenSaysSoAndSwitchesOff) {
  SetCoins(1);
  OnlyPrize(static_cast<int>(Item_Type::Gold), 100, 100);
  wheel_.toggle->SetIsOn(true);
  EXPECT_TRUE(wheel_.isAuto);
  // Long enough for the one paid spin and for the next attempt, which finds no coin and switches
  // auto off.
  Wait(1.5);
  EXPECT_FLOAT_EQ(Goods(GoodsTable::BonusSpinKey), 0);
  EXPECT_FALSE(wheel_.isAuto);
  EXPECT_FALSE(wheel_.toggle->isOn());
  const auto alarms = AlarmTexts();
  EXPECT_NE(std::find(alarms.begin(), alarms.end(), "마계코인이 부족합니다"), alarms.end());
}

TEST_F(RouletteTest, TheRedDotShowsExactlyWhileThereAreCoins) {
  engine::GameObject& host = engine::UiStyle::Node(ui(), "Host");
  engine::GameObject& mark = engine::UiStyle::Node(host.transform(), "RedDot");
  auto& dot = host.AddComponent<UiBonusRoulletRedDot>(UiRedDotBase::Parts{mark, host, nullptr});
  Step();
  SetCoins(1);
  Step();
  EXPECT_TRUE(dot.Showing());
  SetCoins(0);
  Step();
  EXPECT_FALSE(dot.Showing());
}

}  // namespace
}  // namespace mageborn
