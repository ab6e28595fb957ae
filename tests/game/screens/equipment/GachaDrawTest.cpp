/*
 * Tests gacha draws from payment to server answer, the odds text and the retry of delayed item
 * saves. A draw takes the stones and raises the count at once, sends a single transaction and
 * hands over its results when that is answered; if the retry fails too, everything is rolled back.
 * The fixture builds its own client on a transport that records requests and can be switched to
 * failing. Tests flip that switch and use Settle to move game time and the send queue past an
 * attempt or a retry.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PacketProxy.h"
#include "game/framework/RoutineExecuter.h"
#include "game/screens/equipment/GachaDraw.h"
#include "game/screens/equipment/ItemGrowth.h"
#include "game/screens/equipment/UiProbPopup.h"
#include "tests/game/battle/PlayerSideFixture.h"

namespace mageborn {
namespace {

// Keeps every request; answers transactions with success or, when told, with a server error.
class SwitchableTransport : public backend::Transport {
 public:
  // Both pointers are shared with the fixture, so however many transports the client's factory
  // creates, they obey one switch and fill one list.
  SwitchableTransport(std::shared_ptr<std::atomic<bool>> fail, std::shared_ptr<std::vector<backend::ApiRequest>> sent)
      : fail_(std::move(fail)), sent_(std::move(sent)) {}
  backend::ApiResponse Send(const backend::ApiRequest& r) override {
    sent_->push_back(r);
    if (*fail_) return {500, R"({"message":"down"})", {}};
    return {200, "{}", {}};
  }
  // Goes through Send for each request, so batched requests are recorded one by one and obey the
  // switch too.
  std::vector<backend::ApiResponse> SendBatch(const std::vector<backend::ApiRequest>& requests) override {
    std::vector<backend::ApiResponse> out;
    for (const auto& r : requests) out.push_back(Send(r));
    return out;
  }

 private:
  std::shared_ptr<std::atomic<bool>> fail_;
  std::shared_ptr<std::vector<backend::ApiRequest>> sent_;
};

class GachaDrawTest : public testing::PlayerSideFixture {
 protected:
  // Order matters here: DatabaseManager and PacketProxy are built on the client, and Initialize
  // needs both the manager and the running components to get its rows written. The list is cleared
  // last so that tests count their own writes and not those of the account setup.
  GachaDrawTest() {
    client_ = std::make_unique<backend::BackendClient>(
        [fail = fail_, sent = sent_] { return std::make_unique<SwitchableTransport>(fail, sent); });
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_));
    engine().scenes().persistentScene().CreateGameObject("Routines").AddComponent<RoutineExecuter>();
    engine().scenes().persistentScene().CreateGameObject("Packets").AddComponent<PacketProxy>(*client_);
    // A new account's rows, as the sign-in makes them.
    db().weaponTable.Initialize();
    db().magicBookTable.Initialize();
    Settle();
    sent_->clear();
  }
  // Runs before the members are destroyed, so the manager is gone before the client it was built
  // on.
  ~GachaDrawTest() override { DatabaseManager::Uninstall(); }

  // Frames until the send queue has answered everything (or `seconds` of game time passed).
  void Settle(double seconds = 0.2) {
    // Runs for at least the given time, 12 frames by default, and then for as long as the queue
    // still holds requests. The cap of about 2000 frames stops a stuck queue from hanging the
    // test, and the short sleep gives the sending thread real time to work.
    for (int i = 0; i < static_cast<int>(seconds * 60) || db().client().Queue().UnprocessedCount() > 0; ++i) {
      Step();
      if (i > 2000) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  float Stones() { return db().goodsTable.Value(GoodsTable::BlueStone); }
  int Copies(const std::string& id) { return db().weaponTable.GetCurrentWeaponCount(id); }

  // Atomic because the test thread flips it while the send queue's thread reads it.
  std::shared_ptr<std::atomic<bool>> fail_ = std::make_shared<std::atomic<bool>>(false);
  // Has no lock of its own, so read or clear it after Settle has drained the queue.
  std::shared_ptr<std::vector<backend::ApiRequest>> sent_ = std::make_shared<std::vector<backend::ApiRequest>>();
  std::unique_ptr<backend::BackendClient> client_;
  // Always the lowest end of the range: every pick is the first row with weight.
  RandomFloatRange first_ = [](float min, float) { return min; };
};

TEST(GachaLevel, StartsAtEachThreshold) {
  // The thresholds are 500, 3000, 6000 and 25000; each is tried one below and exactly on it.
  const struct {
    float num;
    int level;
  } cases[] = {{0, 0},    {499, 0},  {500, 1},   {2999, 1},  {3000, 2},
               {5999, 2}, {6000, 3}, {24999, 3}, {25000, 4}, {1e6f, 4}};
  for (const auto& c : cases) EXPECT_EQ(GachaDraw::LevelOf(c.num), c.level) << c.num;
  // An empty threshold list must give level 0 and not read past its end.
  EXPECT_EQ(GachaDraw::LevelOf(10, {}), 0);
}

TEST_F(GachaDrawTest, ADrawOfTenWithRepeatsPaysOnceAndWritesEachRowOnce) {
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 450);
  // One short of the first threshold, so ten more draws make 509 and lift the level to 1.
  db().userInfoTable.SetLocal(UserInfoTable::gachaNum, 499);
  GachaDraw draw(db(), GachaKind::Weapon, first_);
  const int before = Copies("weapon0");
  std::vector<GachaResultCellInfo> shown;
  ASSERT_EQ(draw.Draw(10, 450, [&](const auto& r) { shown = r; }), GachaDraw::Outcome::Drawn);
  EXPECT_TRUE(shown.empty()) << "results wait for the write";
  EXPECT_TRUE(draw.InFlight());
  // Refused as busy even at a price of 0, because the first draw's write is still out.
  EXPECT_EQ(draw.Draw(1, 0, {}), GachaDraw::Outcome::Busy);
  Settle();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_FALSE(draw.InFlight());
  EXPECT_EQ(Stones(), 0);
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::gachaNum), 509);
  EXPECT_EQ(draw.Level(), 1);
  EXPECT_EQ(Copies("weapon0"), before + 10);

  std::vector<backend::ApiRequest> writes;
  for (const auto& r : *sent_) {
    if (r.path.find("transaction") != std::string::npos) writes.push_back(r);
  }
  ASSERT_EQ(writes.size(), 1u) << "one write for the whole draw";
  const std::string& body = writes[0].body;
  // The same first and last position means the id occurs once, so ten copies of one weapon were
  // merged into a single row.
  EXPECT_EQ(body.find("weapon0"), body.rfind("weapon0"));
  // In this row text the third number is the level and the fourth the amount, which must be the
  // final total.
  EXPECT_NE(body.find("0,1,0," + std::to_string(before + 10)), std::string::npos) << body;
  EXPECT_NE(body.find("gachaNum"), std::string::npos);
  // The refusal is now about the empty purse and no longer Busy, which shows the finished draw has
  // released its hold.
  EXPECT_EQ(draw.Draw(1, 50, {}), GachaDraw::Outcome::NotEnoughStones);
}

TEST_F(GachaDrawTest, AWriteThatFailsForGoodGivesTheStonesAndTheCountBack) {
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 100);
  *fail_ = true;
  GachaDraw draw(db(), GachaKind::MagicBook, first_);
  const int before = db().magicBookTable.GetCurrentMagicBookCount("magicbook0");
  // Ownership is kept as well as the count, since a failed draw must not leave the player owning a
  // book that was never saved.
  const int hadBefore = db().magicBookTable.GetMagicBookData("magicbook0")->hasItem.Value();
  bool shown = false, failed = false;
  ASSERT_EQ(draw.Draw(
                1, 50, [&](const auto&) { shown = true; }, [&] { failed = true; }),
            GachaDraw::Outcome::Drawn);
  // The 50 stones are gone while the write is still being tried.
  EXPECT_EQ(Stones(), 50);
  // Long enough for the first attempt and its retry; the switch stays on, so both fail and the
  // rollback runs.
  Settle(DatabaseManager::retryWs + 0.5);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(draw.InFlight());
  EXPECT_EQ(Stones(), 100);
  EXPECT_EQ(db().userInfoTable.Value(UserInfoTable::gachaNum), 0);
  EXPECT_EQ(db().magicBookTable.GetCurrentMagicBookCount("magicbook0"), before);
  EXPECT_EQ(db().magicBookTable.GetMagicBookData("magicbook0")->hasItem.Value(), hadBefore);
}

TEST_F(GachaDrawTest, AWriteThatSucceedsOnItsRetryIsShownOnce) {
  db().goodsTable.SetLocal(GoodsTable::BlueStone, 50);
  *fail_ = true;
  GachaDraw draw(db(), GachaKind::Weapon, first_);
  int shown = 0;
  draw.Draw(1, 50, [&](const auto&) { ++shown; });
  // Lets the first attempt fail, and ends before the retry so that the switch can be turned back
  // in between.
  Settle(1);
  *fail_ = false;
  Settle(DatabaseManager::retryWs);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stones(), 0);
}

// Every grade once, and each level's shares add up to 100 % whatever scale the weights use.
TEST_F(GachaDrawTest, OddsOfEachLevelSumToAHundredOnAnyScale) {
  // Reads the number after every space and adds them up, which relies on grade names having no
  // space in them. The texts are returned level by level, weapon before magic book, so shipped[0]
  // is the weapon text of the lowest level.
  auto sums = [] {
    std::vector<std::string> texts;
    for (int level = UiProbPopup::minLevel; level <= UiProbPopup::maxLevel; ++level) {
      for (GachaKind kind : {GachaKind::Weapon, GachaKind::MagicBook}) {
        const std::string text = UiProbPopup::OddsText(kind, level);
        double total = 0;
        size_t at = 0;
        int lines = 0;
        while ((at = text.find(' ', at)) != std::string::npos) {
          total += std::stod(text.substr(at + 1));
          ++at;
          ++lines;
        }
        EXPECT_NEAR(total, 100.0, 0.05) << text;
        EXPECT_GE(lines, 2) << text;
        texts.push_back(text);
      }
    }
    return texts;
  };
  const std::vector<std::string> shipped = sums();
  for (const std::string& text : shipped) {
    // A grade that cannot be drawn is still listed, with a zero share, and appears once per text.
    EXPECT_NE(text.find("유물 0.00%"), std::string::npos) << text;
    EXPECT_EQ(text.find("유물"), text.rfind("유물")) << text;
  }
  EXPECT_EQ(shipped[0].find("하급 "), std::string::npos) << "grades are named, not matched in item names";
  EXPECT_EQ(UiProbPopup::UpgradeOnlyText(), "승급으로만 얻는 등급: 유물");
  InstallSheets([](GameSheets& s) {
    // Scaling one level's weights by 250 changes their sum but not their proportions, so every
    // text must stay the same.
    for (auto& row : s.weaponTable.dataArray) row.gachalv1 *= 250;
  });
  EXPECT_EQ(sums(), shipped);
  InstallSheets([](GameSheets& s) {
    // Giving the grade 4 rows a small weight at level 5 makes relics drawable, so no grade is left
    // that upgrading alone can reach.
    for (auto& row : s.weaponTable.dataArray) row.gachalv5 = row.grade == 4 ? 0.01f : row.gachalv5;
    for (auto& row : s.magicBookTable.dataArray) row.gachalv5 = row.grade == 4 ? 0.01f : row.gachalv5;
  });
  EXPECT_EQ(UiProbPopup::UpgradeOnlyText(), "") << "relics drawn at level 5";
}

// A delayed level-up write whose first attempt fails sends, on its retry, the level reached by
// then rather than the one of the failed attempt.
TEST_F(GachaDrawTest, AFailedDelayedWriteRetriesWithTheCurrentValues) {
  db().goodsTable.SetLocal(GoodsTable::MagicStone, 1e6f);
  ItemGrowth staff(db(), GachaKind::Weapon, 0);
  ASSERT_EQ(staff.LevelUp(), ItemGrowth::Refusal::None);
  *fail_ = true;
  // Just past the save delay: the first attempt goes out with level 1 and fails.
  Settle(ItemGrowth::SaveDelay + 0.2);
  *fail_ = false;
  // Levelled again while the retry waits, and the wait is longer than the new schedule's.
  db().weaponTable.GetWeaponData("weapon0")->level.Set(7);
  // Just past the retry delay. The level was set on the record without LevelUp, so no new save was
  // scheduled and the 7 can reach the server through the retry.
  Settle(DatabaseManager::retryWs + 0.2);
  std::vector<std::string> bodies;
  for (const auto& r : *sent_) {
    if (r.path.find("transaction") != std::string::npos) bodies.push_back(r.body);
  }
  // One failed attempt and one retry, with no extra write from the level change in between.
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_NE(bodies[0].find("0,1,1,"), std::string::npos) << bodies[0];
  EXPECT_NE(bodies[1].find("0,1,7,"), std::string::npos) << bodies[1];
}

}  // namespace
}  // namespace mageborn
