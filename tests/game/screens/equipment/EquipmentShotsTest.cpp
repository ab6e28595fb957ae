#include <gtest/gtest.h>

#include "game/screens/FieldShellFixture.h"
#include "engine/ui/Text.h"
#include "game/data/player/DatabaseManager.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiProbPopup.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "platform/CountdownAds.h"

namespace mageborn {
namespace {

using EquipmentShotsTest = testing::FieldShellFixture;

// Pictures to look at: the rewarded ad over the field.
TEST_F(EquipmentShotsTest, RewardedAd) {
  platform::CountdownAds ads(engine());
  platform::AdShowResult result = platform::AdShowResult::Failed;
  ads.Show("rewardedVideo", [&](platform::AdShowResult r) { result = r; });
  Step(60);
  Shot("rewarded-ad");
  Step(5 * 60);
  EXPECT_EQ(result, platform::AdShowResult::Finished);
}

// The shop's summon tab, a revealed draw of 30 and the odds board.
TEST_F(EquipmentShotsTest, SummonTabResultsAndOdds) {
  DatabaseManager::Instance().goodsTable.SetLocal(GoodsTable::BlueStone, 5000);
  Tap(menu().Find("상점")->gameObject());
  auto* shop = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
  ASSERT_NE(shop, nullptr);
  Shot("shop-summon");
  shop->weaponGacha->OnClickOpenButton(2);
  for (int i = 0; i < 200 && !shop->resultView->rootObject->activeSelf(); ++i) Step();
  ASSERT_TRUE(shop->resultView->rootObject->activeSelf());
  Step(10);
  Shot("summon-revealing");
  Step(40);
  EXPECT_EQ(shop->resultView->state, 1);
  Shot("summon-results");
  shop->resultView->Close();
  shop->probPopup->gameObject().SetActive(true);
  Step(5);
  shop->probPopup->OnClickRight();
  shop->probPopup->OnClickRight();
  Step(5);
  Shot("summon-odds");
}

}  // namespace
}  // namespace mageborn
