#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/AdManager.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/store/IAPManager.h"
#include "game/screens/store/PendingPurchases.h"
#include "tests/game/screens/store/ServiceScreensFixture.h"
#include "game/screens/store/UiIapItemCell.h"
#include "game/screens/store/UiPackageShop.h"

namespace mageborn {
namespace {

class PurchaseTest : public testing::ServiceScreensFixture {
 protected:
  IAPManager& Iap() { return IAPManager::Instance(); }
  PendingPurchases Pending() { return PendingPurchases(engine().preferences()); }
  float Stones() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  int BuyCount(const std::string& id) { return db().iapServerTable.Find(id)->buyCount.Value(); }
  engine::GameObject* Dialog() { return engine().scenes().persistentScene().Find("PaymentDialog"); }
  void Pay() {
    ASSERT_TRUE(SettleUntil([&] { return Dialog() != nullptr; }));
    Dialog()->GetComponent<platform::PaymentDialog>()->Pay();
  }
  UiPackageShop& OpenProducts() {
    Tap(menu().Find("상점")->gameObject());
    auto* shop = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
    EXPECT_NE(shop, nullptr);
    Tap(shop->panel->transform().Find("Tab_상품")->gameObject());
    return *shop->products;
  }
  UiIapItemCell& Cell(UiPackageShop& shop, const std::string& id) {
    for (UiIapItemCell* c : shop.cells) {
      if (c->productId == id) return *c;
    }
    throw std::runtime_error("no cell " + id);
  }
};

TEST_F(PurchaseTest, TheShopCellShowsThePriceOnceTheStoreIsReadyAndABuyIsDeliveredByTheServer) {
  UiPackageShop& shop = OpenProducts();
  UiIapItemCell& gems = Cell(shop, "gem_1000");
  // The store answers its start-up after a moment; until then the price is a placeholder.
  if (!Iap().IsInitialized()) {
    EXPECT_EQ(gems.priceText->text, UiIapItemCell::PricePlaceholder);
  }
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  EXPECT_EQ(gems.priceText->text, "1,200원");
  EXPECT_EQ(gems.buyCountText->text, "구매제한 없음");
  EXPECT_EQ(gems.itemDetailText->text, "마나스톤 1000개");
  EXPECT_EQ(Cell(shop, "daily_pack").buyCountText->text, "일 1회 구매가능\n(0/1)");
  // Pass products are sold on the pass screen.
  EXPECT_THROW(Cell(shop, "levelpass_0"), std::runtime_error);

  const float stones = Stones();
  Tap(gems.buyButton->gameObject());
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return Stones() == stones + 1000 && Pending().Load().empty(); }));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{IAPManager::ThanksText});
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones + 1000);
  EXPECT_EQ(BuyCount("gem_1000"), 1);
  EXPECT_EQ(Iap().PurchasedProductsDic["gem_1000"], 1);

  // A limited product: bought once today, the cell refuses the second before any payment.
  ClosePopups();
  UiIapItemCell& daily = Cell(shop, "daily_pack");
  Tap(daily.buyButton->gameObject());
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return BuyCount("daily_pack") == 1; }));
  EXPECT_EQ(daily.buyCountText->text, "일 1회 구매가능\n(1/1)");
  ClosePopups();
  Tap(daily.buyButton->gameObject());
  Settle();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(PurchaseTest, APurchaseWhoseAnswerIsLostStaysPendingAndIsDeliveredOnceAtTheNextStart) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  const float stones = Stones();
  *losePurchaseAnswers_ = true;
  Iap().BuyProduct("gem_5500");
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return ServerGoods(GoodsTable::BlueStone) == stones + 5500; }));
  Settle();
  // The server delivered, but the device never heard: nothing added locally, the receipt kept.
  EXPECT_FLOAT_EQ(Stones(), stones);
  ASSERT_EQ(Pending().Load().size(), 1u);
  EXPECT_TRUE(PopupTexts().empty());

  // The next start sends the receipt again; the server pays nothing more and says what it gave.
  *losePurchaseAnswers_ = false;
  Run();
  ASSERT_TRUE(SettleUntil([&] { return Pending().Load().empty(); }));
  EXPECT_FLOAT_EQ(Stones(), stones + 5500);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones + 5500);
  EXPECT_EQ(BuyCount("gem_5500"), 1);

  // And once more: nothing is left to deliver, nothing is paid again.
  Run();
  Settle();
  EXPECT_FLOAT_EQ(Stones(), stones + 5500);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones + 5500);

  // A lost answer after which the run still writes its older stones (a save): the next start
  // finds the server's stones overwritten and adds the purchase back, once.
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  *losePurchaseAnswers_ = true;
  Iap().BuyProduct("gem_1000");
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return ServerGoods(GoodsTable::BlueStone) == stones + 6500; }));
  Settle();
  db().SendTransaction({db().goodsTable.Operation(std::vector<std::string>{GoodsTable::BlueStone})}, false, {}, {});
  ASSERT_TRUE(SettleUntil([&] { return ServerGoods(GoodsTable::BlueStone) == stones + 5500; }));
  *losePurchaseAnswers_ = false;
  Run();
  ASSERT_TRUE(SettleUntil([&] { return Pending().Load().empty(); }));
  EXPECT_FLOAT_EQ(Stones(), stones + 6500);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones + 6500);
}

TEST_F(PurchaseTest, FailedCancelledAndPendingPaymentsPayNothingUntilThePendingOneGoesThrough) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  const float stones = Stones();
  store_->paymentSetting = platform::DesktopStore::PaymentSetting::Fail;
  Iap().BuyProduct("gem_1000");
  Pay();
  Settle();
  Iap().BuyProduct("gem_1000");
  ASSERT_TRUE(SettleUntil([&] { return Dialog() != nullptr; }));
  Dialog()->GetComponent<platform::PaymentDialog>()->Cancel();
  Settle();
  store_->paymentSetting = platform::DesktopStore::PaymentSetting::Pending;
  Iap().BuyProduct("removead");
  Pay();
  Settle();
  EXPECT_FLOAT_EQ(Stones(), stones);
  EXPECT_FALSE(Iap().HasProduct(IAPManager::removead));
  EXPECT_TRUE(Pending().Load().empty());

  // The store lets the pending payment through by the next start: remove-ads is owned, and an
  // ad reward is paid at once, without an ad.
  auto& ads = engine().scenes().persistentScene().CreateGameObject("AdManager").AddComponent<AdManager>();
  Run();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct(IAPManager::removead); }));
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones + 1000);
  int rewards = 0;
  ads.ShowRewardedReward([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  // Known from the server's record on a later start too, before any new purchase.
  Run();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct(IAPManager::removead); }));
}

}  // namespace
}  // namespace mageborn
