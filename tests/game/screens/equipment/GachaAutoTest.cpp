/*
 * Checks the automatic repeat of weapon draws in the shop's result view. A first draw is made by
 * hand, its reveal is skipped, and the auto toggle then starts further draws of 50 stones after a
 * wait. The repeat ends when the stones run out or when the toggle is switched off.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/player/DatabaseManager.h"
#include "game/screens/equipment/UiGachaPanel.h"
#include "game/screens/equipment/UiGachaResultView.h"
#include "game/screens/equipment/UiShopScreen.h"
#include "tests/game/screens/FieldShellFixture.h"

namespace mageborn {
namespace {

class GachaAutoTest : public testing::FieldShellFixture {
 protected:
  GachaAutoTest() {
    db().weaponTable.Initialize();
    // The starting staff's row must be in place before the shop opens, since the copy count below
    // includes it.
    EXPECT_TRUE(Settle());
    Tap(menu().Find("상점")->gameObject());
    shop_ = engine().scenes().activeScene()->FindObjectOfType<UiShopScreen>();
  }
  DatabaseManager& db() { return DatabaseManager::Instance(); }
  float GachaNum() { return db().userInfoTable.Value(UserInfoTable::gachaNum); }
  // Frames until the draw's write has answered and its results show; each write is answered
  // before the next frame, so a busy machine cannot run the frames out first.
  void UntilShown(float num) {
    // Gives up quietly after 600 frames; the checks that follow the call then report what did not
    // happen.
    for (int i = 0; i < 600 && !(shop_->resultView->rootObject->activeSelf() && GachaNum() == num &&
                                 !shop_->weaponGacha->draw().InFlight());
         ++i)
      StepSettled();
  }
  UiShopScreen* shop_ = nullptr;
};

TEST_F(GachaAutoTest, AutoDrawsUntilTheStonesRunOutThenSwitchesOff) {
  ASSERT_NE(shop_, nullptr);
  // Enough for exactly three draws: one by hand and two by auto. The fourth cannot be paid and
  // switches the toggle off.
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 150);
  shop_->weaponGacha->OnClickOpenButton(0);
  UntilShown(1);
  shop_->resultView->SkipDirection();
  shop_->resultView->autoToggle->SetIsOn(true);
  for (int i = 0; i < 600 && shop_->resultView->autoToggle->isOn(); ++i) StepSettled();
  EXPECT_FALSE(shop_->resultView->autoToggle->isOn());
  EXPECT_EQ(GachaNum(), 3);
  int copies = 0;
  // Sums over the whole table because the draws may land on any weapon.
  for (const auto& [column, record] : db().weaponTable.TableDatas().entries()) copies += record->amount.Value();
  EXPECT_EQ(copies, 1 + 3) << "the starting staff and three drawn";
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 0);
  EXPECT_TRUE(shop_->resultView->gachaButton->interactable);
}

TEST_F(GachaAutoTest, SwitchingAutoOffWhileItWaitsDrawsNothingMore) {
  ASSERT_NE(shop_, nullptr);
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 1000);
  shop_->weaponGacha->OnClickOpenButton(0);
  UntilShown(1);
  shop_->resultView->SkipDirection();
  shop_->resultView->autoToggle->SetIsOn(true);
  UntilShown(2);
  // Without this the toggle could be switched off when no draw was pending, and the test would
  // prove nothing.
  ASSERT_GT(shop_->resultView->autoWait(), 0) << "the next draw is waiting";
  shop_->resultView->autoToggle->SetIsOn(false);
  // Two seconds' worth of frames, time for a draw that was not cancelled to show itself in the
  // count and the stones.
  Step(120);
  EXPECT_EQ(GachaNum(), 2);
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::BlueStone), 900);
}

}  // namespace
}  // namespace mageborn
