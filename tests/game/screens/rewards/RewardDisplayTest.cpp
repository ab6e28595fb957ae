/*
 * Covers the two ends of a reward: the list that shows it and the service that adds it to the
 * player's tables. The list turns kinds and amounts into icons and Korean large-number text,
 * reusing its cells from one call to the next. The service answers true only for what it paid, so
 * a caller can tell when a reward is left to it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/RewardManager.h"
#include "game/framework/CommonUiContainer.h"
#include "game/screens/rewards/UiRewardList.h"
#include "game/screens/rewards/UiRewardView.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

class RewardDisplayTest : public testing::ScreensFixture {
 protected:
  RewardDisplayTest() { scene().CreateGameObject("Common").AddComponent<CommonUiContainer>(); }
};

TEST_F(RewardDisplayTest, CellsShowIconAndLargeNumberAmountAndAreReused) {
  UiRewardList& list = UiRewardList::Build(ui(), {600, 140});
  list.Show({{Item_Type::BlueStone, 12345}, {Item_Type::Gold, 100000000}, {Item_Type::Weapon0, 1}});
  ASSERT_EQ(list.VisibleCount(), 3);
  // 만 is 10,000, so 12345 splits into 1만 and 2345. The 100,000,000 below is exactly 1억, and its
  // zero remainder is not written.
  EXPECT_EQ(list.views[0]->amountText->text, "1만2345개");
  EXPECT_EQ(list.views[0]->rewardIcon->sprite, CommonUiContainer::Instance().blueStone);
  EXPECT_EQ(list.views[1]->amountText->text, "1억개");
  // A kind without a goods picture shows no icon.
  EXPECT_FALSE(list.views[2]->rewardIcon->gameObject().activeSelf());
  list.Show({{Item_Type::Memory, 5}});
  // The shorter list keeps all three cells and hides two, so views.size() is not the number of
  // rewards shown.
  EXPECT_EQ(list.views.size(), 3u);
  EXPECT_EQ(list.VisibleCount(), 1);
  EXPECT_EQ(list.views[0]->amountText->text, "5개");
}

TEST_F(RewardDisplayTest, ServicePaysGemsStonesAndMemoryAndLeavesTheRestToCallers) {
  const float gold = db().goodsTable.Value(GoodsTable::Gold);
  // False has two causes here: a kind the service does not pay and a negative amount. Neither may
  // change a balance or send a write.
  EXPECT_FALSE(RewardManager::Instance().GetReward(Item_Type::Gold, 100));
  EXPECT_FALSE(RewardManager::Instance().GetReward(Item_Type::BlueStone, -5));
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::Gold), gold);
  EXPECT_TRUE(Sent("transaction").empty());

  const float gems = db().goodsTable.Value(GoodsTable::BlueStone);
  const int memory = db().statusTable.Value(StatusTable::Memory);
  EXPECT_TRUE(RewardManager::Instance().GetReward(Item_Type::BlueStone, 300));
  EXPECT_TRUE(RewardManager::Instance().GetReward(Item_Type::Memory, 7));
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), gems + 300);
  EXPECT_EQ(db().statusTable.Value(StatusTable::Memory), memory + 7);
  const auto sent = Sent("transaction");
  // Each paid reward sends its own transaction, in the order of the calls.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].body.find(GoodsTable::BlueStone), std::string::npos);
  EXPECT_EQ(sent[0].body.find(GoodsTable::Gold), std::string::npos);  // that one column only
  EXPECT_NE(sent[1].body.find(StatusTable::Memory), std::string::npos);
}

}  // namespace
}  // namespace mageborn
