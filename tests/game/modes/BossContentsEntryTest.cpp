/*
 * Checks what entering or sweeping a raid boss costs and when it is refused. The fixture replaces
 * the entry's callbacks with recorders, so a test reads which boss was entered and which rewards
 * were shown without a raid starting. A sweep asks for the score, then puts a yes/no question, and
 * takes tickets once yes is pressed. Settle has to run between the press and the reading of these
 * results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/UiYesNoPopup.h"
#include "game/modes/BossContentsEntry.h"
#include "game/modes/SingleRaidManager.h"
#include "game/modes/UiBossContentsBoard.h"
#include "game/screens/rewards/UiRewardList.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class BossContentsEntryTest : public testing::ScreensFixture {
 protected:
  BossContentsEntryTest() {
    // A copy, so the table's own row is left alone.
    boss_ = *TableManager::Instance().BossTableData().Find(0);
    entry_.enter = [this](int id) { entered_.push_back(id); };
    // Answers inside the call, so the question, if there is one, is already open when TrySweep
    // returns.
    entry_.requestScore = [this](std::function<void(std::optional<float>)> answer) { answer(score_); };
    entry_.whenSwept = [this](const std::vector<RewardData>& shown) { swept_.push_back(shown); };
    // 100 is the lowest level that gets in, as 99 is refused below.
    Player(100, 3);
  }
  void Player(int level, float tickets) {
    db().statusTable.SetLocal(StatusTable::Level, level);
    db().goodsTable.SetLocal(GoodsTable::Ticket, tickets);
  }
  float Tickets() { return db().goodsTable.Value(GoodsTable::Ticket); }
  float Gems() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // Null when no open popup is a yes/no question, which the tests use to show that nothing was
  // asked.
  UiYesNoPopup* Question() {
    for (engine::GameObject* p : PopupManager::Instance().OpenPopups()) {
      if (auto* y = p->GetComponent<UiYesNoPopup>()) return y;
    }
    return nullptr;
  }
  void Settle() {
    Sent("transaction");
    Sent("rows");
    Step(3);
  }

  BossTableData boss_;
  BossContentsEntry entry_;
  // Empty stands for a player without a score for the boss.
  std::optional<float> score_ = 500000.0f;
  std::vector<int> entered_;
  std::vector<std::vector<RewardData>> swept_;
};

TEST_F(BossContentsEntryTest, ALockedBossOrALowLevelOrNoTicketIsRefusedBeforeAnythingIsSpent) {
  struct Case {
    int level;
    float tickets;
    bool locked;
    const char* why;
  };
  // Each row breaks a single condition, so the text shows which check refused.
  const Case cases[] = {{99, 3, false, BossContentsEntry::Locked},
                        {100, 3, true, BossContentsEntry::Locked},
                        {100, 0, false, BossContentsEntry::NoTicket}};
  for (const Case& c : cases) {
    Player(c.level, c.tickets);
    BossTableData boss = boss_;
    boss.islock = c.locked;
    EXPECT_EQ(BossContentsEntry::Refusal(boss), std::optional<std::string>(c.why));
    EXPECT_FALSE(entry_.TryEnter(boss));
    EXPECT_FALSE(entry_.TrySweep(boss, 1));
    EXPECT_FLOAT_EQ(Tickets(), c.tickets);
  }
  EXPECT_TRUE(entered_.empty());
}

TEST_F(BossContentsEntryTest, AnEntryTakesOneTicketOnceAndGoesToItsBoss) {
  ASSERT_TRUE(entry_.TryEnter(boss_));
  // The first entry has not been settled yet. One ticket of three may go, not two.
  EXPECT_FALSE(entry_.TryEnter(boss_)) << "refused while pending";
  Settle();
  EXPECT_EQ(entered_, std::vector<int>{boss_.id});
  EXPECT_FLOAT_EQ(Tickets(), 2);
}

TEST_F(BossContentsEntryTest, ASweepIsHeldToTheTicketsAndADoubleYesPaysOnce) {
  // Three tickets with the toggle on 10: three sweeps.
  ASSERT_TRUE(entry_.TrySweep(boss_, 10));
  UiYesNoPopup* ask = Question();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->description->text, BossContentsEntry::SweepQuestion(*score_, 3));
  const float gems = Gems();
  ask->yesCallBack();
  // The callback is called directly a second time, as a double press in one frame would do.
  ask->yesCallBack();
  Settle();
  EXPECT_FLOAT_EQ(Tickets(), 0);
  const auto expected = SingleRaidManager::RewardAmounts(boss_, *score_, 3);
  EXPECT_FLOAT_EQ(Gems(), gems + static_cast<float>(expected[0].amount));
  ASSERT_EQ(swept_.size(), 1u);
  EXPECT_EQ(swept_[0].size(), expected.size()) << "the ticket entry of 0 is not shown";
  EXPECT_FALSE(entry_.pending());
}

TEST_F(BossContentsEntryTest, ASweepWithoutAScoreOrWhoseTicketsWentMeanwhileIsRefused) {
  score_.reset();
  // True means the score was asked for. With no score the sweep ends there and lets go of its
  // pending state, so the next call can start.
  ASSERT_TRUE(entry_.TrySweep(boss_, 1));
  EXPECT_EQ(Question(), nullptr);
  EXPECT_FALSE(entry_.pending());
  score_ = 1000.0f;
  ASSERT_TRUE(entry_.TrySweep(boss_, 1));
  UiYesNoPopup* ask = Question();
  ASSERT_NE(ask, nullptr);
  db().goodsTable.SetLocal(GoodsTable::Ticket, 0);  // spent on an entry while the question was open
  // The tickets are checked again at yes: the count from when the question opened no longer holds,
  // and going on would take it below 0.
  ask->yesCallBack();
  Settle();
  EXPECT_FLOAT_EQ(Tickets(), 0);
  EXPECT_TRUE(swept_.empty());
  EXPECT_FALSE(entry_.pending());
}

TEST_F(BossContentsEntryTest, TheBoardShowsEveryBossAndItsSweepCount) {
  UiBossContentsBoard& board = UiBossContentsBoard::Build(ui());
  board.Open();
  Step();
  ASSERT_EQ(board.cards.size(), TableManager::Instance().BossTable().dataArray.size());
  board.SetSweepCount(0, 30);
  EXPECT_EQ(board.cards[0].instantOpenAmount, 30);
  for (const auto& card : board.cards) {
    // The lock shown on a card must follow its own row in the table, found by boss id.
    EXPECT_EQ(card.lockObject->activeSelf(), TableManager::Instance().BossTableData().Find(card.bossId)->islock);
  }
}

}  // namespace
}  // namespace mageborn
