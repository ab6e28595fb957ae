/*
 * Runs the player's data layer against an embedded backend service and checks what ends up in its
 * rows. The fixture signs a client in, installs a DatabaseManager on it and loads the tables;
 * tests then change local values, let the manager send them and read the rows back from the
 * service. Requests wait in the client's queue until Pump delivers the answers, and Step also
 * moves engine time for retries, delayed writes and periodic saves. A further StartRun drops
 * manager and client but keeps the database file, so it shows what was really stored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "backend/client/BackendClient.h"
#include "backend/client/InProcessTransport.h"
#include "backend/service/GameService.h"
#include "engine/core/Engine.h"
#include "game/data/player/AccountProfile.h"
#include "game/data/player/CollectionManager.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/DelayedServerSync.h"
#include "game/data/player/SaveManager.h"
#include "game/data/player/ServerDate.h"
#include "game/framework/RoutineExecuter.h"
#include "tests/game/data/player/TestSheets.h"

namespace mageborn {
namespace {

using backend::BackendClient;
using backend::JsonValue;

// Records the prompts instead of showing them. Nothing confirms a popup by itself: a test plays
// the player by calling onConfirm.
struct RecordedPrompts : PlayerDataPrompts {
  struct Popup {
    std::string title, text;
    std::function<void()> onConfirm;
  };
  // Both popup kinds land here in the order they were raised. A version-up entry has an empty
  // onConfirm, and calling an empty std::function throws.
  std::vector<Popup> popups;
  int restarts = 0;
  void ShowConfirmPopup(const std::string& t, const std::string& x, std::function<void()> c) override {
    popups.push_back({t, x, std::move(c)});
  }
  void ShowVersionUpPopup(const std::string& t, const std::string& x) override { popups.push_back({t, x, {}}); }
  void PostSystemMessage(const std::string&) override {}
  void RestartApplication() override { ++restarts; }
};

// The embedded service on a fresh file and a headless engine with the shared routine host; each
// "run" is a new client and a new set of tables, as a new launch of the game would have.
class PlayerDataServiceTest : public ::testing::Test {
 protected:
  PlayerDataServiceTest() : dir_(FreshDir()), engine_(Options(dir_)) {
    backend::ServiceConfig c;
    c.databaseUrl = "sqlite://" + (dir_ / "game.db").string();
    c.passwordHashStrength = backend::PasswordHashStrength::Minimum;
    c.accountRate = 100000;
    c.addressRate = 100000;
    service_ = backend::GameService::Create(c);
    engine_.scenes().persistentScene().CreateGameObject("routines").AddComponent<RoutineExecuter>();
  }
  // The order matters: the manager goes before the client it refers to, and the service goes last
  // because the client's transports refer to it. The singletons are cleared so that no pending
  // write or collected soul leaks into the next test. The folder is removed once the service has
  // let go of the database, with an error code because a destructor must not throw.
  ~PlayerDataServiceTest() override {
    EndRun();
    TableManager::Uninstall();
    DelayedServerSync::Instance().CancelAll();
    CollectionManager::Instance().Reset();
    engine_.scenes().Shutdown();
    service_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static std::filesystem::path FreshDir() {
    // The random number keeps the folders of test processes running at the same time apart.
    auto dir = std::filesystem::temp_directory_path() / ("mageborn-player-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
  }
  static engine::EngineOptions Options(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.preferencesFile = dir / "preferences.json";
    return o;
  }

  // Starts one launch of the game. The database file and the service survive from the run before,
  // so the first call finds no account and no rows, while later calls read what earlier ones
  // wrote. References to the previous manager or its tables are dead after this call.
  DatabaseManager& StartRun(bool extraWeapon = false) {
    EndRun();
    test::InstallSheets(extraWeapon);
    backend::GameService* svc = service_.get();
    // The factory keeps a plain pointer to the service, so the service must outlive the client;
    // EndRun comes before service_.reset() for that reason.
    client_ = std::make_unique<BackendClient>([svc] { return std::make_unique<backend::InProcessTransport>(*svc); });
    // The login fails only while the account does not exist yet, which is the fixture's first run;
    // the sign-up then answers 201 and the login is repeated.
    if (!client_->LoginCustom("player@example.com", "device-secret").IsSuccess()) {
      EXPECT_EQ(client_->SignUpCustom("player@example.com", "device-secret").GetStatus(), 201);
      EXPECT_TRUE(client_->LoginCustom("player@example.com", "device-secret").IsSuccess());
    }
    client_->Queue().Start(false, {});
    // prompts_ belongs to the fixture, not to the run, so popups from several runs of one test add
    // up in the same list.
    DatabaseManager::Install(std::make_unique<DatabaseManager>(*client_, &prompts_));
    DatabaseManager::Instance().LoadTables();
    Pump();
    return DatabaseManager::Instance();
  }
  // The manager was given a reference to the client, so it has to go first. The first StartRun
  // gets here with neither of them present, which must do no harm.
  void EndRun() {
    DatabaseManager::Uninstall();
    client_.reset();
  }

  // Delivers the queue's answers until it is empty, without moving the engine's time.
  void Pump() {
    // At most 5000 rounds with a sleep of 1 ms or more each, so a request that is never answered
    // lets the test go on and fail after some seconds instead of hanging.
    for (int i = 0; i < 5000 && client_->Queue().UnprocessedCount() > 0; ++i) {
      client_->Queue().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    client_->Queue().Poll();
  }
  void Step(double seconds) {
    // Counts 60 frames to the second; adding 0.5 rounds to the nearest frame, so 2.9 seconds is
    // 174 frames even if the product lands just below 174. The Pump afterwards delivers answers to
    // requests sent during those frames, before the test looks at the result.
    engine_.StepFrames(static_cast<int>(seconds * 60 + 0.5));
    Pump();
  }

  // Asks the service, not the local tables, so it shows only what was really written. It also
  // expects exactly one row, which makes a bare call a check in itself.
  JsonValue ServerRow(const std::string& table) {
    auto r = client_->Call(backend::requests::MyRows(table));
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.GetJson()["rows"].Size(), 1u) << table;
    return r.GetJson()["rows"][0];
  }
  std::string Text(const std::string& table, const std::string& column) {
    // The service wraps each cell in its type: texts sit under "S", numbers under "N", lists under
    // "L".
    return ServerRow(table)[column]["S"].AsString();
  }
  double Number(const std::string& table, const std::string& column) {
    // -1 is the fallback for a cell that holds no number.
    return ServerRow(table)[column]["N"].AsDouble(-1);
  }
  // Changes the stored row behind the manager's back: the local tables keep their old values until
  // the next StartRun loads the row again. The client must be signed in, since the row's own
  // inDate is looked up first.
  void Write(const std::string& table, const std::string& columnsJson) {
    ASSERT_TRUE(client_->Update(table, ServerRow(table)["inDate"]["S"].AsString(), columnsJson).IsSuccess());
  }

  // Members are built in the order declared here, so dir_ must stay ahead of engine_, whose
  // options are made from it in the initialiser list.
  std::filesystem::path dir_;
  std::unique_ptr<backend::GameService> service_;
  engine::Engine engine_;
  std::unique_ptr<BackendClient> client_;
  RecordedPrompts prompts_;
};

TEST_F(PlayerDataServiceTest, FirstRunInsertsEveryTableLaterRunsReadThemAndRepairOnlyMissingColumns) {
  DatabaseManager& first = StartRun();
  std::vector<std::string> ids;
  for (PlayerTable* t : first.TablesInLoadOrder()) {
    EXPECT_FALSE(t->Indate.empty()) << t->tableName();
    // Kept in load order, so that a later run can compare its tables with these ids by position.
    ids.push_back(t->Indate);
    ServerRow(t->tableName());  // exactly one row each
  }
  ASSERT_EQ(ids.size(), 20u);
  EXPECT_TRUE(prompts_.popups.empty());
  EXPECT_EQ(Number("Goods", "Gold"), 1000);
  EXPECT_EQ(Number("Status", "SkillPoint"), 1);
  EXPECT_EQ(Number("Equipment", "MagicBook"), -1);
  // The first weapon row starts with 1 in its second and fourth fields, the later ones with zeros.
  // The third field is the level: "0,1,3,5" below is read back as level 3.
  EXPECT_EQ(Text("Weapon", "weapon0"), "0,1,0,1");
  EXPECT_EQ(Text("Weapon", "weapon1"), "1,0,0,0");
  EXPECT_EQ(Text("Costume", "costume0"), "0#True#-1,-1#0,0");
  EXPECT_EQ(Text("Costume", "costume1"), "1#False#-1,-1,-1#0,0,0");
  EXPECT_EQ(Text("Collection", "slime"), "0,0,0");
  // Collection columns are named after the collection key, and the hard slime shares "slime" with
  // the plain one, so it has no column of its own.
  EXPECT_FALSE(ServerRow("Collection").Has("hardSlime"));
  EXPECT_EQ(ServerRow("Skill")["SkillAwakeNum"]["L"].Dump(), R"([{"N":"1"},{"N":"0"}])");
  EXPECT_EQ(Text("LevelPass", "levelpassFreeReward"), "");
  EXPECT_EQ(Text("IAPHistory", "weekly"), "1,0");
  EXPECT_EQ(Text("PostReceipt", "paidPosts"), "");
  // A new account starts its day at creation, not at 1970.
  EXPECT_GT(Number("UserInfo", "LastLogin"), 1.6e9);
  EXPECT_EQ(static_cast<double>(first.userInfoTable.lastLoginSeconds()), Number("UserInfo", "LastLogin"));

  // These values differ from the defaults, so the second run can only show them if it reads the
  // existing rows instead of inserting new ones.
  Write("Weapon", R"({"weapon0":"0,1,3,5"})");
  Write("Status", R"({"Level":7})");
  DatabaseManager& second = StartRun();
  auto tables = second.TablesInLoadOrder();
  for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i]->Indate, ids[i]) << tables[i]->tableName();
  EXPECT_EQ(second.statusTable.Value("Level"), 7);
  EXPECT_EQ(second.weaponTable.GetWeaponData("weapon0")->level.Value(), 3);

  // A newer sheet gained a weapon: only its column is written, never owned, the rest untouched.
  DatabaseManager& third = StartRun(true);
  EXPECT_EQ(Text("Weapon", "weapon2"), "2,0,0,0");
  EXPECT_EQ(Text("Weapon", "weapon0"), "0,1,3,5");
  EXPECT_EQ(third.weaponTable.TableDatas().size(), 3u);
  // Weapon is fourth in load order; an unchanged id means that its row was updated in place, not
  // inserted anew.
  EXPECT_EQ(third.weaponTable.Indate, ids[3]);
}

TEST_F(PlayerDataServiceTest, FailedTransactionRetriesOnceAfterThreeSecondsThenAsksForARestart) {
  DatabaseManager& db = StartRun();
  int completes = 0, successes = 0;
  // This row id belongs to no row of the player, so the operation fails on the first try and on
  // the retry alike.
  backend::requests::TransactionOp bad{"Goods", "not-my-row", R"({"Gold":1})"};
  db.SendTransaction(
      {bad}, true, [&] { ++completes; }, [&] { ++successes; });
  Pump();
  // The first callback runs as soon as the first attempt has failed. The retry must not run it
  // again, which is why the count is still 1 at the end.
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(prompts_.popups.empty());
  // 2.9 seconds stop just short of the three-second wait, and the next 0.2 pass it, which pins the
  // delay between the two.
  Step(2.9);
  EXPECT_TRUE(prompts_.popups.empty()) << "retried too early";
  Step(0.2);
  ASSERT_EQ(prompts_.popups.size(), 1u);
  EXPECT_EQ(prompts_.popups[0].title, "알림");
  EXPECT_EQ(prompts_.popups[0].text, "인터넷이 불안정 합니다.\n앱을 재실행 합니다.");
  prompts_.popups[0].onConfirm();
  EXPECT_EQ(prompts_.restarts, 1);
  // Ten more seconds would be room for three further retries; the single popup shows that there is
  // only the one.
  Step(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(prompts_.popups.size(), 1u);
}

TEST_F(PlayerDataServiceTest, RewardsApplyLocallyThenWriteTheirTotalsOnce) {
  DatabaseManager& db = StartRun();
  // Gold appears twice on purpose: 1000 to start with, plus 100 and 250, makes 1350 in one column.
  std::vector<RewardData> rewards = {
      {Item_Type::Gold, 100}, {Item_Type::Gold, 250}, {Item_Type::Memory, 5}, {Item_Type::costume1, 1}};
  // Only the local tables change here; nothing is stored until the transaction below is sent.
  for (const RewardData& r : rewards) db.AddLocalValue(r.itemType, static_cast<double>(r.amount));
  EXPECT_EQ(db.goodsTable.GetCurrentGoods("Gold"), 1350.f);
  bool ok = false;
  // The transaction stores the totals already reached locally and does not add the amounts again:
  // Gold ends at 1350, not 1700. The costume is handed over separately, as a ready-made
  // transaction value.
  db.SendTransaction(rewards, db.GetItemTypeTransactionValue(Item_Type::costume1), [&] { ok = true; }, {});
  Pump();
  EXPECT_TRUE(ok);
  EXPECT_EQ(Number("Goods", "Gold"), 1350);
  EXPECT_EQ(Number("Status", "memory"), 5);
  EXPECT_EQ(Text("Costume", "costume1"), "1#True#-1,-1,-1#0,0,0");

  // One call does both steps here, adding the tickets locally and sending the new total.
  db.GetPostItem(Item_Type::Ticket, 3);
  Pump();
  EXPECT_EQ(Number("Goods", "Ticket"), 3);

  db.AddLocalValue(Item_Type::Weapon0, 1);
  db.GetPostItem(Item_Type::pet1, 1);
  // Weapon0 fails once, in the local step. GetPostItem fails twice for pet1, first when adding
  // locally and then when building the transaction, so three popups come in this order.
  ASSERT_EQ(prompts_.popups.size(), 3u);
  EXPECT_EQ(prompts_.popups[0].text, "Item_Type Weapon0 is not defined");
  EXPECT_EQ(prompts_.popups[1].text, "Item_Type pet1 is not defined");
  EXPECT_EQ(prompts_.popups[2].text, "등록되지 않은 트랜젝션 타입 pet1");
}

TEST_F(PlayerDataServiceTest, PeriodicSaveWritesGoodsExperienceAndCollectionEvery180SecondsAndAtQuit) {
  DatabaseManager& db = StartRun();
  auto& save = engine_.scenes().persistentScene().CreateGameObject("save").AddComponent<SaveManager>();
  // SetLocal leaves the stored row alone, so whatever the service shows later was put there by a
  // save.
  db.goodsTable.SetLocal("Gold", 5000.f);
  db.growthTable.SetLocal("Exp", 42.f);
  CollectionManager::Instance().AddSoul(
      TableManager::Instance().EnemyTable().dataArray[1]);  // hard slime feeds "slime"
  save.StartAutoSave();
  // The first save happens right at the start, not after a full interval; 0.1 seconds is enough to
  // see it.
  Step(0.1);
  EXPECT_EQ(Number("Goods", "Gold"), 5000);
  EXPECT_EQ(Number("Growth", "Exp"), 42);
  EXPECT_EQ(Text("Collection", "slime"), "0,0,1");

  db.growthTable.SetLocal("Exp", 77.5f);
  // This is 179.1 seconds after the start, so the old 42 must still be stored. One more second
  // passes the 180 and brings in 77.5.
  Step(179);
  EXPECT_EQ(Number("Growth", "Exp"), 42);
  Step(1);
  EXPECT_EQ(Number("Growth", "Exp"), 77.5);

  db.growthTable.SetLocal("Exp", 90.f);
  db.goodsTable.SetLocal("Gold", 6000.f);
  CollectionManager::Instance().AddSoul(TableManager::Instance().EnemyTable().dataArray[2]);
  engine_.applicationQuitting.Emit();  // synchronous: nothing is pumped
  EXPECT_EQ(Number("Growth", "Exp"), 90);
  EXPECT_EQ(Number("Goods", "Gold"), 6000);
  // The leading number is the id of the first enemy row with that key, 2 for the bat and 0 for the
  // slime, even when the hard slime fed it. The last field rises by one with the soul.
  EXPECT_EQ(Text("Collection", "bat"), "2,0,1");
}

TEST_F(PlayerDataServiceTest, FirstSaveOfANewDayResetsDailyCountsPassAndPurchaseLimits) {
  StartRun();
  // Two full days back is an earlier calendar day whatever hour the test runs at.
  const auto twoDaysAgo =
      static_cast<long long>(DatabaseManager::Instance().userInfoTable.lastLoginSeconds()) - 2 * 86400;
  // The old state is written to the service and then loaded by a second run, since the manager
  // already running would not notice it.
  Write("UserInfo",
        R"({"LastLogin":)" + std::to_string(twoDaysAgo) + R"(,"dailyEnemyKillCount":9,"bonusDungeonEnterCount":2})");
  Write("DailyPass", R"({"DailypassFreeReward":",0,1"})");
  // The first number is the product's sheet id, the second its purchase count. The day change
  // clears the count of "daily" only, from "0,1" to "0,0"; "once" and "free" keep theirs.
  Write("IAPHistory", R"({"daily":"0,1","once":"3,1","free":"4,7"})");
  DatabaseManager& db = StartRun();
  int resets = 0;
  auto sub = db.userInfoTable.WhenDateChanged.Subscribe([&] { ++resets; });
  auto& save = engine_.scenes().persistentScene().CreateGameObject("save").AddComponent<SaveManager>();
  save.StartAutoSave();
  Step(0.1);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Number("UserInfo", "dailyEnemyKillCount"), 0);
  EXPECT_EQ(Number("UserInfo", "bonusDungeonEnterCount"), 0);
  // The exact time of the save is not known here, so it is enough that the stored time is more
  // than a day past the old one.
  EXPECT_GT(Number("UserInfo", "LastLogin"), static_cast<double>(twoDaysAgo + 86400));
  EXPECT_EQ(Text("DailyPass", "DailypassFreeReward"), "");
  EXPECT_EQ(Text("IAPHistory", "daily"), "0,0");
  EXPECT_EQ(Text("IAPHistory", "once"), "3,1");
  EXPECT_EQ(Text("IAPHistory", "free"), "4,7");
  // Attendance is counted at once and written in the day's own transaction, not 3 seconds later.
  EXPECT_EQ(db.dailyMissionTable.Value("Attendance"), 1);
  EXPECT_EQ(Number("DailyMission", "Attendance"), 1);
  EXPECT_FALSE(DelayedServerSync::Instance().IsPending(DatabaseManager::DailyMissionSyncKey("Attendance")));
  // The next save the same day does not reset again.
  Step(180);
  EXPECT_EQ(resets, 1);
}

TEST_F(PlayerDataServiceTest, ATableReadFailureOffersAReloadOfThatTable) {
  DatabaseManager& db = StartRun();
  client_->Logout();  // every request now fails with 401
  // Initialize reads the table again. The failed answer raises a popup whose onConfirm starts the
  // same read once more.
  db.goodsTable.Initialize();
  Pump();
  ASSERT_EQ(prompts_.popups.size(), 1u);
  EXPECT_EQ(prompts_.popups[0].text, "데이터 로드에 실패했습니다.\n 다시 로드하시겠습니까?");
  // The sign-in has to come before the confirmation, or the second read would fail with 401 as
  // well and raise another popup.
  ASSERT_TRUE(client_->LoginCustom("player@example.com", "device-secret").IsSuccess());
  prompts_.popups[0].onConfirm();
  Pump();
  EXPECT_EQ(prompts_.popups.size(), 1u);
  EXPECT_EQ(db.goodsTable.GetCurrentGoods("Gold"), 1000.f);
}

// A new launch replaces the manager while the old one's answers are still on their way: none of
// them, nor anything it left behind (a retry wait, a delayed write, an open popup), may reach
// its destroyed tables.
TEST_F(PlayerDataServiceTest, AnswersQueuedForADestroyedManagerAreDropped) {
  StartRun();
  const auto twoDaysAgo =
      static_cast<long long>(DatabaseManager::Instance().userInfoTable.lastLoginSeconds()) - 2 * 86400;
  Write("UserInfo", R"({"LastLogin":)" + std::to_string(twoDaysAgo) + "}");
  DatabaseManager& db = StartRun();
  client_->Queue().Pause();  // hold every answer back until the manager is gone
  int completes = 0;
  // Fails because of the unknown row, so its answer would start the three-second retry wait.
  db.SendTransaction({{"Goods", "not-my-row", R"({"Gold":1})"}}, true, [&] { ++completes; }, {});
  db.userInfoTable.AutoUpdateRoutine();  // a new day: its answer would reset the daily counts
  // Leaves a delayed write of Attendance pending in DelayedServerSync, which is a singleton and
  // outlives the manager.
  db.UpdateDailyMission(DailyMissionKey::Attendance, 1);
  // The callback refers to db, so running it after Uninstall would touch a destroyed object. The
  // manager must therefore wrap it before handing it to the prompts.
  db.ShowConfirm("알림", "old", [&db] { db.goodsTable.Initialize(); });
  db.LoadTables();
  // More than 19 waiting requests shows that the reads of the twenty tables are really still open;
  // otherwise the test would prove nothing.
  ASSERT_GT(client_->Queue().UnprocessedCount(), 19u);

  // Only the manager goes. The client and its queue stay, so the held answers are still delivered
  // and the rows can be read afterwards.
  DatabaseManager::Uninstall();
  client_->Queue().Resume();
  Pump();
  Step(5);  // past the transaction retry and the delayed write
  EXPECT_EQ(client_->Queue().UnprocessedCount(), 0u);
  EXPECT_EQ(completes, 0);
  // The one popup is "old", opened before the manager was destroyed.
  ASSERT_EQ(prompts_.popups.size(), 1u) << "no popup from the destroyed manager's answers";
  prompts_.popups[0].onConfirm();  // the popup outlived its manager: confirming does nothing
  Pump();
  EXPECT_EQ(Number("UserInfo", "LastLogin"), static_cast<double>(twoDaysAgo)) << "no reset was written";
  EXPECT_EQ(Number("DailyMission", "Attendance"), 0);
}

}  // namespace
}  // namespace mageborn

namespace mageborn {
namespace {

TEST_F(PlayerDataServiceTest, AStoredSlotListIsReadAsFourSlotsOfKnownSkills) {
  StartRun();
  struct Case {
    const char* stored;
    std::vector<int> read;
  };
  // The test sheets have skills 0 and 1.
  const Case cases[] = {{R"({"SkillSlotIdx":[1,7,0]})", {1, -1, 0, -1}},
                        {R"({"SkillSlotIdx":[0,-1,1,-1,1,0]})", {0, -1, 1, -1}},
                        {R"({"SkillSlotIdx":[]})", {-1, -1, -1, -1}}};
  // In the first case the unknown id 7 turns into -1 and the absent fourth slot is filled with -1;
  // in the second, the six entries are cut to the first four. Each case needs its own run because
  // the list is read when the tables load.
  for (const Case& c : cases) {
    Write("Skill", c.stored);
    DatabaseManager& db = StartRun();
    EXPECT_EQ(db.skillServerTable.Values(SkillServerTable::SkillSlotIdx), c.read) << c.stored;
  }
}

TEST_F(PlayerDataServiceTest, AProfileSetsItsValuesLocallyAndStoresThemInOneWrite) {
  DatabaseManager& db = StartRun();
  std::string error;
  auto profile = AccountProfile::Parse(
      R"({"Status": {"Level": 100, "StatPoint": 30}, "Goods": {"BlueStone": 100000, "Ticket": 10},
          "Weapon": {"weapon0": "0,1,4,2"}, "UserInfo": {"removeAd": true}})",
      error);
  ASSERT_TRUE(profile) << error;
  // Apply sets the local tables at once and returns the row operations without sending them. The
  // caller stores them with SendTransaction.
  auto ops = profile->Apply(db, error);
  ASSERT_TRUE(ops) << error;
  // The profile names Status, Goods, Weapon and UserInfo; the two columns of Status share one
  // operation, as do those of Goods.
  EXPECT_EQ(ops->size(), 4u) << "one row operation per table";
  EXPECT_EQ(db.statusTable.Value(StatusTable::Level), 100);
  EXPECT_EQ(db.goodsTable.Value(GoodsTable::Ticket), 10);
  EXPECT_EQ(db.weaponTable.GetWeaponData("weapon0")->level.Value(), 4);
  db.SendTransaction(std::move(*ops), true, {}, {});
  Pump();

  DatabaseManager& next = StartRun();
  EXPECT_EQ(next.statusTable.Value(StatusTable::Level), 100);
  EXPECT_EQ(next.statusTable.Value(StatusTable::StatPoint), 30);
  EXPECT_EQ(next.goodsTable.Value(GoodsTable::BlueStone), 100000);
  EXPECT_EQ(next.goodsTable.Value(GoodsTable::Gold), 1000) << "columns the profile leaves out keep their values";
  // The profile's true is held as the number 1.
  EXPECT_EQ(next.userInfoTable.Value(UserInfoTable::removeAd), 1);
  EXPECT_EQ(Text("Weapon", "weapon0"), "0,1,4,2");
}

TEST_F(PlayerDataServiceTest, AProfileThatDoesNotFitNamesTheCulpritAndSetsNothing) {
  DatabaseManager& db = StartRun();
  // Each case puts a valid Gold of 5 beside the faulty entry, so a profile applied up to the fault
  // would show 5 instead of 1000. The value 3e9 is whole but beyond the 32-bit limit of
  // 2147483647, so it gets the same message as 1.5.
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"Goods": {"Gold": 5}, "Stats": {"Level": 100}})", "no table Stats"},
      {R"({"Goods": {"Gold": 5}, "Status": {"Levle": 100}})", "no column Status.Levle"},
      {R"({"Goods": {"Gold": 5}, "Status": {"Level": "high"}})", "Status.Level holds a number"},
      {R"({"Goods": {"Gold": 5}, "Status": {"Level": 1.5}})", "Status.Level holds a whole number"},
      {R"({"Goods": {"Gold": 5}, "Status": {"Level": 3e9}})", "Status.Level holds a whole number"},
      {R"({"Goods": {"Gold": 5}, "Weapon": {"weapon0": 3}})", "Weapon.weapon0 holds a packed text"},
      {R"({"Goods": {"Gold": 5}, "Weapon": {"weapon9": "9,1,1,1"}})", "no column Weapon.weapon9"},
      {R"({"Goods": {"Gold": 5}, "Rank_Level": {"score": 1}})", "no column Rank_Level.score"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto profile = AccountProfile::Parse(c.json, error);
    // Parse accepts these, as it checks only the shape of the JSON; names and value kinds are
    // compared with the tables in Apply.
    ASSERT_TRUE(profile) << c.json << ": " << error;
    EXPECT_FALSE(profile->Apply(db, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(db.goodsTable.Value(GoodsTable::Gold), 1000) << c.json << ": applied in part";
  }
  // These fail in Parse already: a closing brace is absent, the top level is an array, a table is
  // not an object, or a column holds a list.
  const struct {
    const char* json;
    const char* error;
  } unreadable[] = {
      {"{\"Status\": {\"Level\": 100}", "not JSON"},
      {"[1, 2]", "needs an object of tables"},
      {R"({"Status": 100})", "Status needs an object of columns"},
      {R"({"Status": {"Level": [100]}})", "Status.Level needs a number or a text"},
  };
  for (const auto& c : unreadable) {
    std::string error;
    EXPECT_FALSE(AccountProfile::Parse(c.json, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

// The player's tables asked for before sign-in installed them: stop there, naming the manager.
TEST(DatabaseManagerDeathTest, InstanceBeforeInstallStopsNamingTheClass) {
  // The threadsafe style starts the test program afresh for the dying statement instead of only
  // forking, which matters in a process where other tests may have started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Holds in any test order because the fixture's destructor uninstalls its manager.
  ASSERT_FALSE(DatabaseManager::IsInstance());
  // The expected message is a regular expression, so the parentheses have to be escaped.
  EXPECT_DEATH(DatabaseManager::Instance(), "DatabaseManager::Instance\\(\\) called while no DatabaseManager exists");
}

}  // namespace
}  // namespace mageborn
