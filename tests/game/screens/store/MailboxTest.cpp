/*
 * Plays mail and coupon rewards end to end: a test creates the reward through the service's
 * operator calls, presses buttons as a player would, and waits until the answers have reached the
 * screen. The checks compare the gold held locally, the row stored on the service and the grants
 * still pending in the preferences, since an interrupted receipt makes these disagree for a while.
 * Tests of broken connections flip a switch in the fixture's transport and then start the game
 * again or refresh in the same run. The coupon tests build on the mail helpers because the code
 * entry is opened from the mailbox.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/client/JsonValue.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/screens/shell/MainTabButtons.h"
#include "game/screens/shell/SubMenu_MoreButton.h"
#include "game/screens/shell/UiPostRedDot.h"
#include "game/screens/store/CouponManager.h"
#include "game/screens/store/PendingPostGrants.h"
#include "game/screens/store/PostManager.h"
#include "game/screens/store/UiCouponPopup.h"
#include "game/screens/store/UiPostPopup.h"
#include "game/screens/store/UiPostView.h"
#include "tests/game/screens/store/ServiceScreensFixture.h"

namespace mageborn {
namespace {

class MailboxTest : public testing::ServiceScreensFixture {
 protected:
  // The title goes into the JSON as it is, so it must hold no quote or backslash. The status check
  // is an EXPECT, so a refused mail fails the test but does not stop it.
  std::string SendMail(int itemType, long long count, const std::string& title) {
    auto r = Admin("mail", R"({"itemType":)" + std::to_string(itemType) + R"(,"itemCount":)" + std::to_string(count) +
                               R"(,"title":")" + title + R"(","content":"운영자가 보낸 선물입니다."})");
    EXPECT_EQ(r.status, 201) << r.body;
    return backend::JsonValue::Parse(r.body)["inDate"].AsString();
  }
  UiRedDotBase& PostDot() {
    for (UiRedDotBase* d : menu().redDots) {
      if (dynamic_cast<UiPostRedDot*>(d) != nullptr) return *d;
    }
    throw std::runtime_error("no mail dot");
  }
  // Opens the mailbox the way the player does: the more button, then the mail button.
  UiPostPopup& OpenMailbox() {
    // The more button is pressed only while its submenu is not open, so a second call in one test
    // does not press it again. Tap runs frames afterwards, which gives the submenu time to open
    // before the mail button is pressed.
    if (menu().moreButton->state.Value() != SubMenu_MoreButton::State::Opened) Tap(menu().moreButton->gameObject());
    Tap(menu().Find("우편")->gameObject());
    return *menu().Find("우편")->popupObject->GetComponent<UiPostPopup>();
  }
  // Views in the container can be inactive, so its size is not the number of mails. The result is
  // a snapshot, so waiting conditions call this again on each frame.
  static std::vector<UiPostView*> Shown(UiPostPopup& box) {
    std::vector<UiPostView*> out;
    for (UiPostView* v : box.postViewContainer) {
      if (v->gameObject().activeSelf()) out.push_back(v);
    }
    return out;
  }
  // Works on the stored preferences, which Run() keeps, so a grant saved in one launch can be
  // looked up in the next.
  PendingPostGrants Pending() { return PendingPostGrants(engine().preferences()); }
  float Gold() { return db().goodsTable.Value(GoodsTable::Gold); }
};

TEST_F(MailboxTest, AnOperatorsMailShowsInTheRunningGameAndIsReceivedExactlyOnce) {
  EXPECT_FALSE(PostDot().Showing());
  const float gold = Gold();
  SendMail(static_cast<int>(Item_Type::Gold), 500, "점검 보상");
  // A quiet refresh (each scene change makes one) shows the dot without the mailbox being opened.
  PostManager::Instance().RefreshPost(false);
  EXPECT_TRUE(SettleUntil([&] { return PostDot().Showing(); }));

  UiPostPopup& box = OpenMailbox();
  SettleUntil([&] { return Shown(box).size() == 1; });
  ASSERT_EQ(Shown(box).size(), 1u);
  UiPostView& view = *Shown(box)[0];
  EXPECT_EQ(view.title->text, "점검 보상");
  const PostInfo record = view.postInfo;
  Tap(view.receiveButton->gameObject());
  // An empty list is not enough: the grant stays pending until the game has heard that the write
  // landed, and the server balance is compared right after.
  SettleUntil([&] { return Shown(box).empty() && Pending().Load().empty(); });
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{PostManager::ReceivedText});
  EXPECT_FLOAT_EQ(Gold(), gold + 500);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 500);
  EXPECT_TRUE(Pending().Load().empty());
  EXPECT_TRUE(Shown(box).empty());
  EXPECT_TRUE(box.emptyText->activeSelf());
  EXPECT_FALSE(PostDot().Showing());
  ClosePopups();

  // A second press with the old record (a stale list): the service refuses, nothing is paid.
  PostManager::Instance().ReceivePost(record);
  SettleUntil([] { return !PostManager::Instance().Receiving(); });
  EXPECT_FLOAT_EQ(Gold(), gold + 500);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 500);
}

TEST_F(MailboxTest, ReceiveAllPaysEveryMailInOneWriteAndLeavesTheOnesTheGameCannotApply) {
  const float gold = Gold();
  const float blue = db().goodsTable.Value(GoodsTable::BlueStone);
  SendMail(static_cast<int>(Item_Type::Gold), 100, "a");
  SendMail(static_cast<int>(Item_Type::BlueStone), 30, "b");
  SendMail(static_cast<int>(Item_Type::Gold), 50, "c");
  SendMail(static_cast<int>(Item_Type::pet0), 1, "d");
  UiPostPopup& box = OpenMailbox();
  SettleUntil([&] { return Shown(box).size() == 4; });
  ASSERT_EQ(Shown(box).size(), 4u);
  const int writesBefore = *writes_;
  Tap(box.receiveAllButton->gameObject());
  SettleUntil(
      [&] { return !PostManager::Instance().Receiving() && Shown(box).size() == 1 && Pending().Load().empty(); });
  // Three payable mails, one transaction: gold rises by 100 + 50 = 150 and blue stones by 30.
  EXPECT_EQ(*writes_ - writesBefore, 1);
  EXPECT_FLOAT_EQ(Gold(), gold + 150);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 150);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::BlueStone), blue + 30);
  // The pet is refused before the service marks it: it stays on the service and in the box.
  ASSERT_EQ(Shown(box).size(), 1u);
  EXPECT_EQ(Shown(box)[0]->postInfo.itemType, Item_Type::pet0);
  EXPECT_EQ(ServerMailCount(), 1u);
  EXPECT_TRUE(PostDot().Showing());
  ClosePopups();
  Tap(Shown(box)[0]->receiveButton->gameObject());
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{PostManager::RefusedText});
  EXPECT_EQ(ServerMailCount(), 1u);
  EXPECT_TRUE(Shown(box)[0]->receiveButton->interactable);
}

TEST_F(MailboxTest, AMailWhoseWriteFailedIsKeptPendingAndWrittenOnceAtTheNextStart) {
  const float gold = Gold();
  SendMail(static_cast<int>(Item_Type::Gold), 700, "보상");
  UiPostPopup& box = OpenMailbox();
  SettleUntil([&] { return Shown(box).size() == 1; });
  *failWrites_ = true;
  Tap(Shown(box)[0]->receiveButton->gameObject());
  // Waiting for Pending() to empty would run into the time limit here, because the failed write
  // keeps the grant.
  SettleUntil([&] { return Shown(box).empty() && !PostManager::Instance().Receiving(); });
  // Marked received on the service, shown locally, but not in the player's row yet.
  EXPECT_EQ(ServerMailCount(), 0u);
  EXPECT_FLOAT_EQ(Gold(), gold + 700);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold);
  ASSERT_EQ(Pending().Load().size(), 1u);

  // The game ends before the write lands; the next launch loads the row without the gold.
  *failWrites_ = false;
  // Run() drops the local tables and loads them from the service, so gold starts without the 700
  // and the stored grant has to add it. The switch is cleared first because this start sends the
  // write.
  Run();
  SettleUntil([&] { return Pending().Load().empty(); });
  EXPECT_FLOAT_EQ(Gold(), gold + 700);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 700);
  EXPECT_TRUE(Pending().Load().empty());
  // And never again.
  Run();
  // Nothing is expected to happen, so there is no condition to wait for; a fixed number of frames
  // gives a repeated payment time to show.
  Settle();
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 700);
}

TEST_F(MailboxTest, AWriteThatLandedWithItsAnswerLostIsNotPaidAgainAtTheNextStart) {
  const float gold = Gold();
  SendMail(static_cast<int>(Item_Type::Gold), 300, "보상");
  UiPostPopup& box = OpenMailbox();
  SettleUntil([&] { return Shown(box).size() == 1; });
  *loseWriteAnswers_ = true;
  // The transport passes the transaction to the service and then reports a connection error, so
  // the row already has the 300 when the game sees a failure.
  Tap(Shown(box)[0]->receiveButton->gameObject());
  SettleUntil([&] { return Shown(box).empty() && !PostManager::Instance().Receiving(); });
  // In the player's row, but the game never heard so: the grant is still pending.
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 300);
  ASSERT_EQ(Pending().Load().size(), 1u);

  // The game ends before another refresh; the next launch loads the row with the gold and the record.
  *loseWriteAnswers_ = false;
  Run();
  SettleUntil([&] { return Pending().Load().empty(); });
  Settle();
  EXPECT_TRUE(Pending().Load().empty());
  EXPECT_FLOAT_EQ(Gold(), gold + 300);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 300);
}

TEST_F(MailboxTest, AFailedWriteInTheSameRunIsWrittenAgainAtTheNextRefreshWithoutPayingTwice) {
  const float gold = Gold();
  SendMail(static_cast<int>(Item_Type::Gold), 40, "보상");
  UiPostPopup& box = OpenMailbox();
  SettleUntil([&] { return Shown(box).size() == 1; });
  *failWrites_ = true;
  Tap(Shown(box)[0]->receiveButton->gameObject());
  SettleUntil([&] { return Shown(box).empty() && !PostManager::Instance().Receiving(); });
  *failWrites_ = false;
  // The local gold already includes the 40 from the failed attempt, so this refresh must only send
  // the write. Adding the grant again would show as gold + 80.
  PostManager::Instance().RefreshPost(false);
  SettleUntil([&] { return Pending().Load().empty(); });
  EXPECT_FLOAT_EQ(Gold(), gold + 40);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 40);
  EXPECT_TRUE(Pending().Load().empty());
}

// Needs no fixture, since FromJson works on parsed JSON alone. Numbers arrive as text inside type
// tags: "5" becomes the count 5 and item type "1" becomes BlueStone.
TEST(PostInfoTest, MalformedEntriesAreSkippedNotTrusted) {
  const std::string good =
      R"({"inDate":{"S":"a1-b2"},"itemCount":{"N":"5"},"item":{"M":{"ItemType":{"S":"1"}}},"title":{"S":"t"},"content":{"S":"c"}})";
  auto ok = PostInfo::FromJson(backend::JsonValue::Parse(good));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->itemType, Item_Type::BlueStone);
  EXPECT_EQ(ok->itemCount, 5);
  // In order, the entries are not an object, lack inDate, have an inDate with path characters, a
  // negative count, a count with a trailing letter, and an item without ItemType.
  const char* bad[] = {
      R"("text")",
      R"({"itemCount":{"N":"5"},"item":{"M":{"ItemType":{"S":"1"}}}})",
      R"({"inDate":{"S":"../../admin"},"itemCount":{"N":"5"},"item":{"M":{"ItemType":{"S":"1"}}}})",
      R"({"inDate":{"S":"a1"},"itemCount":{"N":"-5"},"item":{"M":{"ItemType":{"S":"1"}}}})",
      R"({"inDate":{"S":"a1"},"itemCount":{"N":"5x"},"item":{"M":{"ItemType":{"S":"1"}}}})",
      R"({"inDate":{"S":"a1"},"itemCount":{"N":"5"},"item":{"M":{}}})",
  };
  for (const char* b : bad) EXPECT_FALSE(PostInfo::FromJson(backend::JsonValue::Parse(b))) << b;
}

class CouponTest : public MailboxTest {
 protected:
  // With a ttlSeconds of 0 the expiry field is left out. The ASSERT returns from this helper only,
  // so the calling test goes on after a failure.
  void CreateCoupon(const std::string& code, int itemType, long long count, int ttlSeconds = 0) {
    std::string body = R"({"code":")" + code + R"(","itemType":)" + std::to_string(itemType) + R"(,"itemCount":)" +
                       std::to_string(count);
    if (ttlSeconds > 0) body += R"(,"expiresInSeconds":)" + std::to_string(ttlSeconds);
    ASSERT_EQ(Admin("coupons", body + "}").status, 201);
  }
  UiCouponPopup& OpenEntry() {
    UiPostPopup& box = OpenMailbox();
    Tap(box.couponButton->gameObject());
    return *box.couponPopup;
  }
  std::vector<std::string> Redeem(UiCouponPopup& entry, const std::string& code) {
    // Old popups are closed first, or the wait below could end on the text of the previous code.
    ClosePopups();
    entry.inputField->SetText(code);
    Tap(entry.requestButton->gameObject());
    SettleUntil([&] { return !PopupTexts().empty() && entry.requestButton->interactable; });
    return PopupTexts();
  }
};

TEST_F(CouponTest, CodesPayOnceAndUnknownUsedOrExpiredOnesSaySo) {
  const float gold = Gold();
  CreateCoupon("WELCOME-1", static_cast<int>(Item_Type::Gold), 300);
  CreateCoupon("SHORT", static_cast<int>(Item_Type::Gold), 999, 60);
  UiCouponPopup& entry = OpenEntry();
  ASSERT_TRUE(entry.gameObject().activeInHierarchy());

  EXPECT_EQ(Redeem(entry, "WELCOME-1"), std::vector<std::string>{CouponManager::RewardedText});
  EXPECT_FLOAT_EQ(Gold(), gold + 300);
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 300);
  EXPECT_TRUE(entry.requestButton->interactable);

  // now_ counts milliseconds and the service reads it as its clock: 61 seconds pass the 60 of
  // SHORT without any waiting.
  now_ += 61'000;
  for (const char* code : {"WELCOME-1", "NO-SUCH-CODE", "SHORT"}) {
    EXPECT_EQ(Redeem(entry, code), std::vector<std::string>{CouponManager::UsedOrWrongText}) << code;
  }
  EXPECT_DOUBLE_EQ(ServerGoods(GoodsTable::Gold), gold + 300);
}

TEST_F(CouponTest, TheSendButtonStaysDisabledUntilTheServiceAnswers) {
  CreateCoupon("WAIT", static_cast<int>(Item_Type::BlueStone), 5);
  UiCouponPopup& entry = OpenEntry();
  entry.inputField->SetText("WAIT");
  // Tap would run ten frames, in which the answer may already have arrived. Sending the press by
  // hand and stepping one frame lets the test look at the button while the request is open.
  const engine::Vec2 p = testing::ScreenPointOf(entry.requestButton->gameObject());
  testing::PointerDown(engine(), p);
  testing::PointerUp(engine(), p);
  Step();
  EXPECT_FALSE(entry.requestButton->interactable);
  EXPECT_TRUE(SettleUntil([&] { return entry.requestButton->interactable == true; }));
}

}  // namespace
}  // namespace mageborn
