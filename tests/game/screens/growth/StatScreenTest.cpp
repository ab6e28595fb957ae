#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/SaveManager.h"
#include "game/data/sheets/TableManager.h"
#include "game/framework/SoundManager.h"
#include "game/screens/growth/StatusUpgrade.h"
#include "game/screens/growth/UiStatusBoard.h"
#include "game/screens/growth/UiStatusUpgradeCell.h"
#include "game/screens/shell/SeletableTab.h"
#include "game/screens/social/RankManager.h"
#include "game/startup/PlayerData.h"
#include "tests/game/screens/ScreensFixture.h"

namespace mageborn {
namespace {

const StatusSettingData& Row(const std::string& key) { return TableManager::Instance().StatusDatas().at(key); }

class StatScreenTest : public testing::ScreensFixture {
 protected:
  StatScreenTest() : board_(UiStatusBoard::Build(ui())) {
    board_.gameObject().SetActive(true);
    Step();
  }
  UiStatusUpgradeCell& Cell(const std::string& key) { return *board_.Find(key); }
  // Shows the tab holding `key` so its cell can be pressed.
  engine::GameObject& ButtonOn(const std::string& key) {
    board_.tabs->OnSelect(Row(key).statuswhere);
    Step();
    return Cell(key).upgradeButton->gameObject();
  }
  double Price(const std::string& key, int level) { return db().statusTable.GetStatusUpgradePrice(key, level); }
  static bool Mentions(const backend::ApiRequest& r, const std::string& word) {
    return r.body.find(word) != std::string::npos;
  }

  UiStatusBoard& board_;
};

TEST_F(StatScreenTest, PriceExponentStepsEveryThousandForAttackAndEveryHundredForTheRest) {
  struct Case {
    const char* key;
    int level;
    double exponent;
  };
  const Case cases[] = {{StatusTable::IntLevel_Gold, 1, 2.9},       {StatusTable::IntLevel_Gold, 100, 2.9},
                        {StatusTable::IntLevel_Gold, 999, 2.9},     {StatusTable::IntLevel_Gold, 1000, 3.0},
                        {StatusTable::HpLevel_Gold, 99, 3.0},       {StatusTable::HpLevel_Gold, 100, 3.1},
                        {StatusTable::CriticalLevel_Gold, 250, 3.2}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Price(c.key, c.level) / std::pow(c.level, c.exponent), 1.0, 1e-12) << c.key << " " << c.level;
  }
  EXPECT_EQ(Price(StatusTable::IntLevelAddPer_StatPoint, 5), -1);
}

TEST_F(StatScreenTest, HoldingBuysExactlyWhatTheGoldPaysForThenRefusesAndSavesOnce) {
  const std::string key = StatusTable::IntLevel_Gold;
  engine().resources().AddRoot(MAGEBORN_BINARY_DIR "/assets");
  auto& sound = engine().scenes().persistentScene().CreateGameObject("Sound").AddComponent<SoundManager>();
  db().goodsTable.SetLocal(GoodsTable::Gold, static_cast<float>(Price(key, 1) + Price(key, 2) + Price(key, 3)));
  engine::GameObject& button = ButtonOn(key);
  Press(button);
  EXPECT_EQ(db().statusTable.Value(key), 2);
  // The frame of each purchase after the press: one second, then 0.02 s (two frames) later.
  std::vector<int> bought;
  for (int frame = 1, level = 2; frame <= 90; ++frame) {
    Step();
    if (db().statusTable.Value(key) != level) {
      level = db().statusTable.Value(key);
      bought.push_back(frame);
    }
  }
  ASSERT_EQ(bought.size(), 2u);
  EXPECT_NEAR(bought[0], 60, 1);
  EXPECT_LE(bought[1] - bought[0], 2);
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"골드가 부족합니다."});
  EXPECT_FALSE(Cell(key).upgradeButton->interactable);
  EXPECT_NEAR(db().goodsTable.Value(GoodsTable::Gold), 0, 1e-3);
  // A click for the press and for the first repeat; the third, 0.02 s later, falls in the
  // click's window, and the refused fourth makes none.
  EXPECT_EQ(sound.playedSounds(), (std::vector<std::string>{"Button", "Button"}));
  // The hold ended on its own: the save is already waiting, before any release.
  EXPECT_TRUE(DelayedServerSync::Instance().IsPending("Status." + key));
  Release();
  Wait(1.1);
  const auto writes = Sent("transaction");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(Mentions(writes[0], key) && Mentions(writes[0], "Gold"));
}

TEST_F(StatScreenTest, QuickPressesMakeOneSaveWithTheValuesOfWhenItIsSent) {
  const std::string key = StatusTable::CriticalLevel_StatPoint;
  db().statusTable.SetLocal(StatusTable::StatPoint, 5);
  engine::GameObject& button = ButtonOn(key);
  for (int i = 0; i < 3; ++i) Tap(button);
  EXPECT_EQ(db().statusTable.Value(key), 4);
  // A level-up before the save goes out: the save must carry the new point count.
  db().statusTable.SetLocal(StatusTable::StatPoint, 7);
  Wait(1.1);
  const auto writes = Sent("transaction");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(Mentions(writes[0], "\"StatPoint\":7")) << writes[0].body;
}

TEST_F(StatScreenTest, ClosingTheScreenOrQuittingSendsThePendingSaveAtOnce) {
  const std::string key = StatusTable::HpLevel_Gold;
  db().goodsTable.SetLocal(GoodsTable::Gold, 1000);
  Tap(ButtonOn(key));
  board_.Close();
  Step();
  EXPECT_FALSE(DelayedServerSync::Instance().IsPending("Status." + key));
  EXPECT_EQ(Sent("transaction").size(), 1u);

  // On quit the write is synchronous and lands before the goods force-save.
  auto& save = engine().scenes().persistentScene().CreateGameObject("Save").AddComponent<SaveManager>();
  (void)save;
  board_.gameObject().SetActive(true);
  Step();
  Tap(ButtonOn(key));
  const size_t before = Sent("").size();
  engine().applicationQuitting.Emit();
  std::vector<backend::ApiRequest> after = Sent("");
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_GE(after.size(), 2u);
  EXPECT_NE(after[0].path.find("transaction"), std::string::npos);
  EXPECT_TRUE(Mentions(after[0], key) && Mentions(after[0], "Gold"));
}

TEST_F(StatScreenTest, MaxLevelRowAndTextFormats) {
  const std::string key = StatusTable::CriticalLevel_memory;
  db().statusTable.SetLocal(key, Row(key).maxlv);
  UiStatusUpgradeCell& cell = Cell(key);
  EXPECT_EQ(cell.upgradeText->text, "최고레벨");
  EXPECT_TRUE(cell.descriptionText->text.ends_with("%(MAX)")) << cell.descriptionText->text;
  EXPECT_FALSE(cell.upgradeButton->interactable);
  EXPECT_FALSE(cell.UpgradeStatus());
  EXPECT_EQ(AlarmTexts(), std::vector<std::string>{"최고레벨 입니다."});

  struct Case {
    bool percent;
    float value, next;
    bool max;
    const char* text;
  };
  const Case cases[] = {{true, 0.0005f, 0.001f, false, "0.05%->0.10%"},
                        {true, 0.01f, 0.02f, false, "1.00%->2.00%"},
                        {true, 0.1f, 0.1f, true, "10.00%(MAX)"},
                        {false, 11.9f, 12.2f, false, "11->12"},
                        {false, 150, 200, true, "150(MAX)"}};
  for (const Case& c : cases) EXPECT_EQ(UiStatusUpgradeCell::Description(c.percent, c.value, c.next, c.max), c.text);
}

TEST_F(StatScreenTest, APriceOutOfRangeCannotBeBoughtAndShowsNoNumber) {
  // At this level the price passes what a float (and so any gold) can hold.
  const std::string key = StatusTable::HpLevel_Gold;
  db().statusTable.SetLocal(key, 19000);
  db().goodsTable.SetLocal(GoodsTable::Gold, 3.0e38f);
  StatusUpgrade upgrade(db(), Row(key));
  EXPECT_FALSE(upgrade.GoldPrice().has_value());
  EXPECT_EQ(upgrade.Check(), StatusUpgrade::Refusal::NoGold);
  EXPECT_EQ(Cell(key).priceText->text, "-");
  EXPECT_FALSE(Cell(key).upgradeButton->interactable);
}

// The name line asks the rankings for the player's entries when the screen first starts.
class StatNameLineTest : public testing::ScreensFixture {
 protected:
  StatNameLineTest() {
    engine::Scene& keep = engine().scenes().persistentScene();
    keep.CreateGameObject("Ranks").AddComponent<RankManager>();
    keep.CreateGameObject("Player").AddComponent<PlayerData>().NickName = "마법사";
    AnswerWith([this](const backend::ApiRequest& r) -> std::optional<std::string> {
      if (r.path.find("/mine") == std::string::npos) return std::nullopt;
      if (rank_ == 0) return R"({"rows":[]})";
      return R"({"rows":[{"rank":{"N":")" + std::to_string(rank_) + R"("},"score":{"N":"7"}}]})";
    });
  }
  UiStatusBoard& Open() {
    UiStatusBoard& board = UiStatusBoard::Build(ui());
    board.gameObject().SetActive(true);
    Step();
    return board;
  }
  // The answers come from the send queue's thread: frames run until `done` holds or 5 s pass.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::atomic<int> rank_ = 0;  // 0: the service has no entry for the player
};

TEST_F(StatNameLineTest, ShowsTheLevelRankOnceKnownAndKeepsItOverLevelsAndEmptyAnswers) {
  db().statusTable.SetLocal(StatusTable::Level, 7);
  rank_ = 12;
  UiStatusBoard& board = Open();
  // The answer may already be in after the first frame: wait for the rank, not a count.
  ASSERT_TRUE(StepUntil([&] { return board.nameLine->text.find("등") != std::string::npos; }));
  const auto asked = Sent("/mine");
  ASSERT_EQ(asked.size(), 3u);
  for (const char* uuid : {RankManager::LevelRankUuid, RankManager::BossRankUuid, RankManager::InfinityRankUuid}) {
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& r) {
      return r.path.find(uuid) != std::string::npos;
    })) << uuid;
  }
  EXPECT_EQ(board.nameLine->text, "Lv:7 마법사 (12등)");

  db().statusTable.SetLocal(StatusTable::Level, 8);
  EXPECT_EQ(board.nameLine->text, "Lv:8 마법사 (12등)");
  // An answer without an entry leaves the last line.
  rank_ = 0;
  RankManager::Instance().RequestMyLevelRank();
  ASSERT_TRUE(StepUntil([] { return !RankManager::Instance().MyRankInfo().at(RankType::Level).has_value(); }));
  EXPECT_EQ(board.nameLine->text, "Lv:8 마법사 (12등)");
}

}  // namespace
}  // namespace mageborn
