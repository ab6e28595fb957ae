/*
 * Buys potions through one shop cell and checks the price, the stock, the alarms and the delayed
 * save. Purchases change the local goods at once, while the server write waits until two seconds
 * after the last tap, so a burst of taps ends in one request.
 */
#include <gtest/gtest.h>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/screens/equipment/UiConsumableItemView.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

using ConsumableShopTest = testing::ScreensFixture;

TEST_F(ConsumableShopTest, TenTapsPayTenTimesAndMakeOneWriteOfBothValues) {
  UiConsumableItemView& cell =
      UiConsumableItemView::Build(ui(), GoodsTable::Potion_1, "대형 회복 포션", 50, 10, "", "");
  Step();
  EXPECT_EQ(cell.priceText->text, "50개");
  EXPECT_EQ(cell.amountText->text, "10개");
  GoodsTable& goods = db().goodsTable;
  goods.SetLocal(GoodsTable::BlueStone, 520);
  const size_t before = Sent("rows").size();
  // Ten taps cost 500 of the 520 stones and add 10 potions each; the eleventh finds 20 left
  // against a price of 50.
  for (int i = 0; i < 11; ++i) cell.OnClickBuyButton();
  EXPECT_EQ(AlarmTexts().back(), "재화가 부족합니다 Potion_1") << "the eleventh tap";
  EXPECT_EQ(goods.Value(GoodsTable::BlueStone), 20);
  EXPECT_EQ(goods.Value(GoodsTable::Potion_1), 100);
  EXPECT_EQ(cell.ownedText->text, "보유 100개");
  Wait(1.9);
  EXPECT_EQ(Sent("rows").size(), before);
  Wait(0.2);
  const auto rows = Sent("rows");
  ASSERT_EQ(rows.size(), before + 1);
  EXPECT_NE(rows.back().body.find("\"BlueStone\":20"), std::string::npos) << rows.back().body;
  EXPECT_NE(rows.back().body.find("\"Potion_1\":100"), std::string::npos) << rows.back().body;

  // An id with no goods entry must leave the stones alone.
  UiConsumableItemView& odd = UiConsumableItemView::Build(ui(), "Elixir", "", 1, 1, "", "");
  Step();
  odd.OnClickBuyButton();
  EXPECT_EQ(AlarmTexts().back(), "등록되지 않은 아이템 Elixir");
  EXPECT_EQ(goods.Value(GoodsTable::BlueStone), 20);
}

}  // namespace
}  // namespace mageborn
