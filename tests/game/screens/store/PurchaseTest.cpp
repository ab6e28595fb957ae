#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/AdManager.h"
#include "game/framework/UiAlarmMessage.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "game/screens/missions/UiPassBoard.h"
#include "game/screens/missions/UiPassCell.h"
#include "game/screens/missions/UiPassSystem.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/store/IAPManager.h"
#include "game/screens/store/PendingPurchases.h"
#include "game/screens/store/UiGemShop.h"
#include "game/screens/store/UiIapItemCell.h"
#include "game/screens/store/UiLimitShop.h"
#include "game/screens/store/UiPackageShop.h"
#include "game/screens/store/UiTicketBuyShop.h"
#include "tests/game/screens/store/ServiceScreensFixture.h"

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
  UiShopScreen& OpenProducts() {
    Tap(menu().Find("상점")->gameObject());
    auto* shop = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
    EXPECT_NE(shop, nullptr);
    Tap(shop->panel->transform().Find("Tab_상품")->gameObject());
    return *shop;
  }
  static UiIapItemCell& Cell(UiProductShelf& shelf, const std::string& id) {
    for (UiIapItemCell* c : shelf.cells) {
      if (c->productId == id) return *c;
    }
    throw std::runtime_error("no cell " + id);
  }
};

TEST_F(PurchaseTest, TheShopCellShowsThePriceOnceTheStoreIsReadyAndABuyIsDeliveredByTheServer) {
  UiShopScreen& shop = OpenProducts();
  UiIapItemCell& gems = Cell(*shop.gemShop, "gem_1000");
  // The store answers its start-up after a moment; until then the price is a placeholder.
  if (!Iap().IsInitialized()) {
    EXPECT_EQ(gems.priceText->text, UiIapItemCell::PricePlaceholder);
  }
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  EXPECT_EQ(gems.priceText->text, "1,200원");
  EXPECT_EQ(gems.buyCountText->text, "구매제한 없음");
  EXPECT_EQ(gems.itemDetailText->text, "마나스톤 1000개");
  EXPECT_EQ(Cell(*shop.packageShop, "daily_pack").buyCountText->text, "일 1회 구매가능\n(0/1)");
  // Each shelf holds its own kind of product; pass products are sold on the pass screen.
  EXPECT_EQ(Cell(*shop.limitShop, "pet_dragon").productId, "pet_dragon");
  // A package of a costume alone shows that costume, not a bare frame.
  EXPECT_EQ(Cell(*shop.limitShop, "costume_abyss").packageIcon->sprite, "images/icon/costume/costume_2");
  EXPECT_EQ(Cell(*shop.limitShop, "pet_dragon").packageIcon->sprite, "images/icon/pet/pet_3");
  EXPECT_THROW(Cell(*shop.packageShop, "gem_1000"), std::runtime_error);
  EXPECT_THROW(Cell(*shop.gemShop, "pet_dragon"), std::runtime_error);
  for (UiProductShelf* shelf : std::vector<UiProductShelf*>{shop.gemShop, shop.packageShop, shop.limitShop}) {
    EXPECT_THROW(Cell(*shelf, "levelpass_0"), std::runtime_error);
  }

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
  // Its row lies below the list's fold, so its button is pressed directly.
  UiIapItemCell& daily = Cell(*shop.packageShop, "daily_pack");
  daily.OnClickBuyButton();
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return BuyCount("daily_pack") == 1; }));
  EXPECT_EQ(daily.buyCountText->text, "일 1회 구매가능\n(1/1)");
  ClosePopups();
  daily.OnClickBuyButton();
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

TEST_F(PurchaseTest, ThePassIsBoughtThroughTheStoreDeliversNoGoodsAndOpensItsPaidTrack) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  menu().Find("패스")->OnClickButton();
  Settle(5);
  auto* board = engine().scenes().activeScene()->FindObjectOfType<UiPassBoard>();
  ASSERT_NE(board, nullptr);
  UiPassSystem& pass = *board->levelPass;
  ASSERT_EQ(pass.passShopId, "levelpass_0");
  const float stones = Stones();
  Tap(pass.passBuyButton->gameObject());
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct("levelpass_0") && !PopupTexts().empty(); }));
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{UiPassSystem::BuySuccess});
  EXPECT_EQ(pass.passBuyButtonText->text, UiPassSystem::OwnedText);
  EXPECT_FLOAT_EQ(Stones(), stones);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), stones);
  ClosePopups();

  // Level 10: the paid reward of its step, 200 memory pieces, reaches the server.
  db().statusTable.GetTableData(StatusTable::Level)->Set(10);
  Settle(5);
  UiPassCell* step = nullptr;
  for (UiPassCell* c : pass.uiPassCellContainer) {
    if (c->passInfo.id == 1) step = c;
  }
  ASSERT_NE(step, nullptr);
  const int memory = db().statusTable.Value(StatusTable::Memory);
  step->OnClickAdRewardButton();
  const auto serverMemory = [&] {
    return Mine(backend::requests::MyRows("Status"))["rows"][0]["memory"]["N"].AsInt(-1);
  };
  ASSERT_TRUE(SettleUntil([&] { return serverMemory() == memory + 200; }));
  // A later start knows the pass from the server's record.
  Run();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct("levelpass_0"); }));
}

TEST_F(PurchaseTest, RestoringReadsWhatThePlayerOwnsFromTheServerAgain) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  Iap().BuyProduct("levelpass_1");
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct("levelpass_1"); }));
  // A device that has lost what it knew, as after a reinstall.
  Iap().PurchasedProductsDic.clear();
  std::vector<std::string> lines;
  engine::Log::Capture capture([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  Iap().RestorePurchases();
  ASSERT_TRUE(SettleUntil([&] { return Iap().HasProduct("levelpass_1"); }));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Restore purchases succeeded."), lines.end());
  EXPECT_FALSE(Iap().HasProduct("levelpass_0"));
}

TEST_F(PurchaseTest, ANewDayClearsTheDailyCountsOnTheDeviceAndTheServerSellsThemAgain) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  for (const char* id : {"daily_pack", "weekly_pack"}) {
    Iap().BuyProduct(id);
    Pay();
    ASSERT_TRUE(SettleUntil([&] { return BuyCount(id) == 1; })) << id;
    ClosePopups();
  }
  // The same day the server refuses a second daily pack, whatever the device thinks.
  db().iapServerTable.Find("daily_pack")->buyCount.Set(0);
  Iap().BuyProduct("daily_pack");
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return PopupTexts() == std::vector<std::string>{IAPManager::LimitText}; }));
  ClosePopups();

  // Midnight of the game's day (Friday 17:00 until now), the same week: only the daily count
  // goes back to 0, here and on the server.
  now_ += 7LL * 3600 * 1000;
  db().iapServerTable.Find("daily_pack")->buyCount.Set(1);
  db().userInfoTable.DateChanged(false, false);
  Settle();
  EXPECT_EQ(BuyCount("daily_pack"), 0);
  EXPECT_EQ(BuyCount("weekly_pack"), 1);
  const auto history = [&] { return Mine(backend::requests::MyRows("IAPHistory"))["rows"][0]; };
  ASSERT_TRUE(SettleUntil([&] { return history()["daily_pack"]["S"].AsString() == "3,0"; }));
  EXPECT_EQ(history()["weekly_pack"]["S"].AsString(), "5,1");
  Iap().BuyProduct("daily_pack");
  Pay();
  ASSERT_TRUE(SettleUntil([&] { return BuyCount("daily_pack") == 1; }));
  ClosePopups();
  db().userInfoTable.DateChanged(true, false);
  Settle();
  EXPECT_EQ(BuyCount("weekly_pack"), 0);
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
  auto& ads = engine()
                  .scenes()
                  .persistentScene()
                  .CreateGameObject("AdManager")
                  .AddComponent<AdManager>(nullptr, &IAPManager::RemoveAdOwned);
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

TEST_F(PurchaseTest, TicketsCostManaStonesFiveTimesADayAndQuickPurchasesShareOneWrite) {
  ASSERT_TRUE(SettleUntil([&] { return Iap().IsInitialized(); }));
  UiTicketBuyShop& tickets = *OpenProducts().ticketShop;
  GoodsTable& goods = db().goodsTable;
  UserInfoTable& info = db().userInfoTable;
  auto alarmed = [&](const std::string& text) {
    for (auto* a : engine().scenes().persistentScene().FindObjectsOfType<UiAlarmMessage>()) {
      if (!a->gameObject().destroyed() && a->descriptionText && a->descriptionText->text == text) return true;
    }
    return false;
  };
  const float ticket = goods.Value(GoodsTable::Ticket);
  EXPECT_EQ(tickets.widgets.priceText->text, "500");
  EXPECT_EQ(tickets.widgets.remainBuyCount->text, "오늘 구매(0/5)");

  goods.SetLocal(GoodsTable::BlueStone, 499);
  tickets.OnClickBuyButton();
  EXPECT_TRUE(alarmed("마나스톤이 부족합니다."));
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::Ticket), ticket);

  // Three quick purchases: one write, sent a second after the last, with the final values.
  goods.SetLocal(GoodsTable::BlueStone, 2500);
  const int writes = *writes_;
  for (int i = 0; i < 3; ++i) tickets.OnClickBuyButton();
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::BlueStone), 1000);
  EXPECT_EQ(tickets.widgets.remainBuyCount->text, "오늘 구매(3/5)");
  EXPECT_EQ(*writes_, writes);
  ASSERT_TRUE(SettleUntil([&] { return ServerGoods(GoodsTable::Ticket) == ticket + 3; }));
  EXPECT_EQ(*writes_, writes + 1);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), 1000);

  // The sixth of the day is refused, with the stones for it still there.
  tickets.OnClickBuyButton();
  tickets.OnClickBuyButton();
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::BlueStone), 0);
  goods.SetLocal(GoodsTable::BlueStone, 500);
  tickets.OnClickBuyButton();
  EXPECT_TRUE(alarmed(UiTicketBuyShop::SoldOutText));
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::Ticket), ticket + 5);
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::BlueStone), 500);

  // The free ticket of the day, once taken, waits for tomorrow.
  EXPECT_EQ(tickets.widgets.adText->text, "무료 획득!");
  info.SetLocal(UserInfoTable::receivedTicketReward, 1);
  EXPECT_EQ(tickets.widgets.adText->text, "내일 다시!");
  tickets.OnClickAdButton();
  EXPECT_TRUE(alarmed(UiTicketBuyShop::AdUsedText));
  EXPECT_FLOAT_EQ(goods.Value(GoodsTable::Ticket), ticket + 5);
}

}  // namespace
}  // namespace mageborn
