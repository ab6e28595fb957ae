/*
 * Checks how the tower, the bonus defense and the raid charge for an entry and what happens when
 * the write to the backend fails. The charge is taken at once, the entry stays pending while the
 * write is out, and the mode is entered on success. A failed tower or raid write is given back
 * straight away, while the bonus defense waits for a retry first. The fixture installs its own
 * database manager over a transport that fails a chosen number of requests, and Settle alternates
 * frames with real sleeps so that the answers can arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/BossContentsEntry.h"
#include "game/modes/ContentsEntry.h"
#include "game/modes/UiContentsBoard.h"
#include "game/modes/UiContentsEnterPopup.h"
#include "game/modes/UiContentsLockMask.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

// Answers every request, failing the next `failures` of them.
class FlakyTransport : public backend::Transport {
 public:
  // The counter is shared with the test, which sets it after the transports' factory is built. It
  // is atomic because sending happens on the queue's thread.
  explicit FlakyTransport(std::shared_ptr<std::atomic<int>> failures) : failures_(std::move(failures)) {}
  backend::ApiResponse Send(const backend::ApiRequest&) override {
    if (failures_->load() > 0) {
      --*failures_;
      return {500, R"({"code":"ServerError","message":"down"})", {}};
    }
    return {200, "{}", {}};
  }
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    // Each request of a batch uses up a failure of its own. With one failure left and two
    // requests, the first gets 500 and the second 200.
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  std::shared_ptr<std::atomic<int>> failures_;
};

class ContentsEntryTest : public testing::ScreensFixture {
 protected:
  ContentsEntryTest() {
    // The factory holds its own share of the counter, so a transport made later still finds it
    // alive.
    client_ = std::make_unique<backend::BackendClient>([f = failures_] { return std::make_unique<FlakyTransport>(f); });
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
    db().UsePopups(PopupManager::Instance());
    engine().scenes().persistentScene().CreateGameObject("FlakyPackets").AddComponent<PacketProxy>(*client_);
    entry_.enter = [this](ContentsType t) { entered_.push_back(t); };
    Player(60, 10000, 0);
  }
  // The installed manager refers to client_. The destructor's body runs before members are
  // destroyed, so the manager is gone before its client.
  ~ContentsEntryTest() override { DatabaseManager::Uninstall(); }

  void Player(int level, float gems, float entriesToday) {
    db().statusTable.SetLocal(StatusTable::Level, level);
    db().goodsTable.SetLocal(GoodsTable::BlueStone, gems);
    db().userInfoTable.SetLocal(UserInfoTable::bonusDungeonEnterCount, entriesToday);
  }
  float Gems() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  // Lets queued answers arrive: game frames with real time for the send queue's thread.
  void Settle(double seconds = 0.2) {
    // The default 0.2 s gives 12 frames. Game time moves by whole frames, while the 1 ms sleep
    // gives the sending thread a chance to run.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // On a busy machine the queue's thread may still be sending: wait for it, then take the answers.
    for (int i = 0; i < 2000 && db().client().Queue().UnprocessedCount() > 0; ++i) {
      // At most 2000 waits of 1 ms, so a queue that never empties ends in a failed check and not
      // in a hang.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(2);
  }

  // Created with the members, so it exists when the constructor's body hands it to the factory.
  std::shared_ptr<std::atomic<int>> failures_ = std::make_shared<std::atomic<int>>(0);
  std::unique_ptr<backend::BackendClient> client_;
  ContentsEntry entry_;
  std::vector<ContentsType> entered_;
};

TEST_F(ContentsEntryTest, RefusalsComeInOrderAndSpendNothing) {
  struct Case {
    ContentsType type;
    int level;
    float gems, entries;
    const char* alarm;  // null: enters
  };
  // The order of checks is level, gems, daily limit. The second row breaks both of the last two
  // and must name the gems; 499.9 also shows that the price isn't rounded.
  const Case cases[] = {
      {ContentsType::BonusDefense, 29, 10000, 0, ContentsEntry::LevelLocked},
      {ContentsType::BonusDefense, 30, 499.9f, 3, ContentsEntry::NoGems},  // gems before the daily limit
      {ContentsType::BonusDefense, 30, 10000, 3, ContentsEntry::NoEntriesLeft},
      {ContentsType::InfiniteTower, 59, 10000, 0, ContentsEntry::LevelLocked},
      {ContentsType::InfiniteTower, 60, 499, 0, ContentsEntry::NoGems},
      {ContentsType::InfiniteTower, 60, 500, 3, nullptr},  // the tower has no daily limit
  };
  for (const Case& c : cases) {
    Player(c.level, c.gems, c.entries);
    const auto why = ContentsEntry::Refusal(c.type);
    EXPECT_EQ(why.has_value(), c.alarm != nullptr) << c.level << " " << c.gems;
    if (c.alarm != nullptr) {
      EXPECT_EQ(*why, c.alarm);
      EXPECT_FALSE(entry_.TryEnter(c.type));
      EXPECT_EQ(Gems(), c.gems);
    }
  }
  EXPECT_NE(std::find(AlarmTexts().begin(), AlarmTexts().end(), std::string(ContentsEntry::NoEntriesLeft)),
            AlarmTexts().end());
}

TEST_F(ContentsEntryTest, ExactlyTheEntryPriceEntersTheTowerOnceHoweverOftenPressed) {
  Player(60, 500, 0);
  EXPECT_TRUE(entry_.TryEnter(ContentsType::InfiniteTower));
  EXPECT_FALSE(entry_.TryEnter(ContentsType::InfiniteTower));  // pending
  // The 500 gems are gone before any answer, so a second press could not pay even without the
  // pending state.
  EXPECT_EQ(Gems(), 0);
  Settle();
  EXPECT_EQ(entered_, std::vector<ContentsType>{ContentsType::InfiniteTower});
  EXPECT_FALSE(entry_.pending());
}

TEST_F(ContentsEntryTest, AFailedTowerWriteRefundsTheGemsAndStaysOnTheField) {
  Player(60, 800, 0);
  *failures_ = 1;
  // The charge takes 800 to 300, and the failed answer brings it back to 800.
  ASSERT_TRUE(entry_.TryEnter(ContentsType::InfiniteTower));
  Settle();
  EXPECT_TRUE(entered_.empty());
  EXPECT_EQ(Gems(), 800);
  EXPECT_FALSE(entry_.pending());
  const auto alarms = AlarmTexts();
  EXPECT_NE(std::find(alarms.begin(), alarms.end(), std::string(ContentsEntry::WriteFailed)), alarms.end());
}

TEST_F(ContentsEntryTest, AFailedRaidWriteGivesTheTicketBackAndStaysOnTheField) {
  db().statusTable.SetLocal(StatusTable::Level, 100);
  db().goodsTable.SetLocal(GoodsTable::Ticket, 2);
  // The raid has an entry object of its own with its own pending state, but it writes through the
  // same flaky client.
  BossContentsEntry raid;
  std::vector<int> bosses;
  raid.enter = [&](int id) { bosses.push_back(id); };
  *failures_ = 1;
  ASSERT_TRUE(raid.TryEnter(*TableManager::Instance().BossTableData().Find(0)));
  EXPECT_FALSE(raid.TryEnter(*TableManager::Instance().BossTableData().Find(0))) << "refused while pending";
  Settle();
  EXPECT_TRUE(bosses.empty());
  EXPECT_EQ(db().goodsTable.Value(GoodsTable::Ticket), 2);
  EXPECT_FALSE(raid.pending());
  const auto alarms = AlarmTexts();
  EXPECT_NE(std::find(alarms.begin(), alarms.end(), std::string(BossContentsEntry::WriteFailed)), alarms.end());
}

TEST_F(ContentsEntryTest, BonusEntryWaitsForTheRetryAndEntersOnItsSuccess) {
  Player(30, 1200, 1);
  *failures_ = 1;
  ASSERT_TRUE(entry_.TryEnter(ContentsType::BonusDefense));
  // 1200 - 500 = 700, and the day's count goes from 1 to 2, both before the write is answered.
  EXPECT_EQ(Gems(), 700);
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::bonusDungeonEnterCount), 2);
  Settle(0.5);
  // The first write failed: still waiting, nothing entered, nothing more charged.
  EXPECT_TRUE(entry_.pending());
  EXPECT_TRUE(entered_.empty());
  EXPECT_FALSE(entry_.TryEnter(ContentsType::BonusDefense));
  // 4 s in all, long enough for the retry. The gems stay at 700, as the retry repeats the write
  // and not the charge.
  Settle(3.5);
  EXPECT_EQ(entered_, std::vector<ContentsType>{ContentsType::BonusDefense});
  EXPECT_FALSE(entry_.pending());
  EXPECT_EQ(Gems(), 700);
}

TEST_F(ContentsEntryTest, BoardMasksLockedModesAndThePopupLocksItsButtonWhilePending) {
  Player(59, 5000, 0);
  UiContentsBoard& board = UiContentsBoard::Build(ui());
  board.gameObject().SetActive(true);
  Step();
  EXPECT_FALSE(board.masks[0]->rootObject->activeSelf());  // bonus dungeon: level 30
  EXPECT_TRUE(board.masks[1]->rootObject->activeSelf());   // tower at 59
  EXPECT_EQ(board.masks[1]->description->text, "60레벨에 오픈");
  EXPECT_EQ(board.masks[2]->description->text, "100레벨에 오픈!");
  db().statusTable.SetLocal(StatusTable::Level, 60);
  // No frame is stepped after the level changes, so the mask has to react to the change itself.
  EXPECT_FALSE(board.masks[1]->rootObject->activeSelf());

  for (engine::Button* open : board.openButtons) EXPECT_TRUE(open->interactable);
  board.openButtons[0]->Press();
  Step();
  UiContentsEnterPopup& popup = *board.enterPopup;
  ASSERT_TRUE(popup.rootObject->activeSelf());
  EXPECT_EQ(popup.title->text, "고블린 도적단 소탕");
  EXPECT_EQ(popup.ticketPrice->text, "X500");
  // The popup has its own entry object, so its callback is replaced too, or the press would start
  // the mode.
  popup.entry.enter = [this](ContentsType t) { entered_.push_back(t); };
  // Two presses before any answer can arrive.
  popup.OnClickEnterButton();
  EXPECT_FALSE(popup.enterButton->interactable);
  // Called directly, past the disabled button, so the entry's own pending check is tested as well.
  popup.OnClickEnterButton();
  Settle();
  EXPECT_EQ(entered_.size(), 1u);
  // One charge for two presses: 5000 - 500. The button opens again once the entry is settled.
  EXPECT_EQ(Gems(), 4500);
  EXPECT_TRUE(popup.enterButton->interactable);
}

}  // namespace
}  // namespace mageborn

namespace mageborn {
namespace {

// Two failures use up the first write and its retry. After that both halves of the charge, the
// gems and the day's count, must return to their old values.
TEST_F(ContentsEntryTest, ABonusEntryWhoseRetryFailsTooIsGivenBack) {
  Player(30, 1200, 1);
  *failures_ = 2;
  ASSERT_TRUE(entry_.TryEnter(ContentsType::BonusDefense));
  Settle(4);
  EXPECT_TRUE(entered_.empty());
  EXPECT_FALSE(entry_.pending());
  EXPECT_EQ(Gems(), 1200);
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::bonusDungeonEnterCount), 1);
}

}  // namespace
}  // namespace mageborn
