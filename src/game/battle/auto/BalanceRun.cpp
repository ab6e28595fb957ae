#include "game/battle/auto/BalanceRun.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "backend/client/SendQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/FieldScene.h"
#include "game/battle/FieldSession.h"
#include "game/battle/auto/AutoManager.h"
#include "game/battle/player/PlayerMoveController.h"
#include "game/battle/player/PlayerStats.h"
#include "game/battle/player/PlayerStatusController.h"
#include "game/battle/world/MapInfo.h"
#include "game/data/player/DailyMissionClaim.h"
#include "game/data/player/DatabaseManager.h"
#include "game/data/player/PassLadder.h"
#include "game/data/player/ServerDate.h"
#include "game/data/sheets/TableManager.h"
#include "game/modes/GameManager.h"
#include "game/screens/equipment/EquipmentPolicy.h"
#include "game/screens/equipment/ItemGrowth.h"
#include "game/screens/growth/SkillGrowth.h"
#include "game/screens/growth/SkillSlotPlacement.h"
#include "game/screens/growth/StatusUpgrade.h"

namespace mageborn {

namespace {

// The loading scene of the run: straight on to the field.
class GoToField : public engine::Component {
 protected:
  void Start() override { scene().manager().LoadScene(2); }
};

struct Sample {
  double minute;
  int level;
  float exp;
  float gold;
  float magicStone;
  int kills;
  int deaths;
  int map;
  float combatPower;
  std::vector<std::pair<std::string, int>> statusLevels;
  int passSteps;
  int summons;
  int upgrades;
  int rerolls;
  int weapon;
  int magicBook;
  int weaponLevel;
  int magicBookLevel;
  float blueStone;
  double blueStoneIncome;
};

// The level of every stat row, as the stat screen shows them.
std::vector<std::pair<std::string, int>> StatusLevels(const DatabaseManager& db) {
  std::vector<std::pair<std::string, int>> out;
  for (const StatusSettingData& row : TableManager::Instance().StatusTable().dataArray)
    out.emplace_back(row.key, db.statusTable.Value(row.key));
  return out;
}

// The run buys through the rules the stat and skill screens use, so it pays their prices,
// stops at their maximums and places skills as the slot board would.
StatusUpgrade Upgrade(DatabaseManager& db, const char* key) {
  return StatusUpgrade(db, TableManager::Instance().StatusDatas().at(key));
}

void SpendGold(DatabaseManager& db) {
  const char* columns[] = {StatusTable::IntLevel_Gold, StatusTable::HpLevel_Gold, StatusTable::CriticalLevel_Gold};
  for (int guard = 0; guard < 10000; ++guard) {
    const char* best = nullptr;
    double bestPrice = 0;
    for (const char* c : columns) {
      const StatusUpgrade u = Upgrade(db, c);
      const std::optional<double> price = u.IsMaxLevel() ? std::nullopt : u.GoldPrice();
      if (price && (best == nullptr || *price < bestPrice)) {
        best = c;
        bestPrice = *price;
      }
    }
    const StatusUpgrade attack = Upgrade(db, StatusTable::IntLevel_Gold);
    const std::optional<double> attackPrice = attack.IsMaxLevel() ? std::nullopt : attack.GoldPrice();
    if (attackPrice && *attackPrice <= 2 * bestPrice) best = StatusTable::IntLevel_Gold;
    if (best == nullptr) return;
    StatusUpgrade chosen = Upgrade(db, best);
    if (chosen.Upgrade() != StatusUpgrade::Refusal::None) return;
    chosen.ScheduleSave();
  }
}

// Points go to the first row of the list that still takes them.
void SpendOn(DatabaseManager& db, std::initializer_list<const char*> rows) {
  for (const char* key : rows) {
    StatusUpgrade u = Upgrade(db, key);
    bool bought = false;
    while (u.Upgrade() == StatusUpgrade::Refusal::None) bought = true;
    if (bought) u.ScheduleSave();
    if (u.Check() != StatusUpgrade::Refusal::MaxLevel) return;
  }
}

void SpendPoints(DatabaseManager& db) {
  SpendOn(db, {StatusTable::IntLevelAddPer_StatPoint, StatusTable::CriticalDamLevel_StatPoint,
               StatusTable::HpPer_StatPoint, StatusTable::CriticalLevel_StatPoint, StatusTable::GoldGain_StatPoint,
               StatusTable::ExpGain_StatPoint, StatusTable::MpPer_StatPoint});
  SpendOn(db, {StatusTable::SkillDamage_memory, StatusTable::CriticalDamLevel_memory, StatusTable::CriticalLevel_memory,
               StatusTable::DamageBalance_memory, StatusTable::SkillCoolTime_memory});

  // A learned skill outside the slots goes into the first empty slot the slot rule allows.
  SkillGrowth growth(db);
  SkillSlotPlacement slots(db);
  for (const SkillTableData& row : TableManager::Instance().SkillTable().dataArray) {
    if (!growth.Learned(row.id) || db.skillServerTable.AlreadyEquipedSkill(row.id)) continue;
    for (int slot = 0; slot < SkillServerTable::SlotCount; ++slot) {
      if (slots.selectedSkillIdx[static_cast<size_t>(slot)] == -1 && slots.Place(row.id, slot)) break;
    }
  }
  // Skill points round the slotted skills, one level each, up to their caps.
  bool spent = true;
  while (spent) {
    spent = false;
    for (int id : db.skillServerTable.Values(SkillServerTable::SkillSlotIdx)) {
      if (id >= 0 && growth.LevelUp(id) == SkillGrowth::Refusal::None) spent = true;
    }
  }
}

// Every mission that can be collected is, as a player opening the board would; returns the blue
// stones paid.
long long ClaimMissions(DatabaseManager& db) {
  long long paid = 0;
  for (const DailyMissionData& row : TableManager::Instance().DailyMission().dataArray)
    paid += DailyMissionClaim(db, row).Claim();
  return paid;
}

// The free track of both passes, each step as it opens, as a player without purchases collects
// them (every level-pass group); returns the steps paid.
int ClaimPasses(DatabaseManager& db) {
  PassLadder ladder(db);
  const TableManager& tables = TableManager::Instance();
  int paid = 0;
  auto collect = [&](const PassInfo& info) {
    if (ladder.Collect(info, PassLadder::Track::Free) == PassLadder::Outcome::Paid) ++paid;
  };
  for (const LevelPassData& row : tables.LevelPass().dataArray) collect(PassInfo::From(row));
  for (const DailyPassData& row : tables.DailyPass().dataArray) collect(PassInfo::From(row));
  return paid;
}

// The level of the worn weapon or book; 0 while none is worn.
int WornLevel(DatabaseManager& db, GachaKind kind) {
  const int id =
      db.equipmentTable.Value(kind == GachaKind::Weapon ? EquipmentTable::Weapon : EquipmentTable::MagicBook);
  const ItemGrowth item(db, kind, id);
  return item.Exists() ? item.Level() : 0;
}

// One line on where the mage is, how it moves and what auto-hunt is after.
void Trace(double seconds) {
  // Null: between fields (a scene change under way) there is no mage.
  PlayerMoveController* mover = PlayerMoveController::InstanceOrNull();
  if (mover == nullptr) return;
  const engine::Vec2 p = mover->transform().position();
  const engine::Vec2 v = mover->rb != nullptr ? mover->rb->velocity() : engine::Vec2{};
  const bool trigger = mover->collider2D != nullptr && mover->collider2D->isTrigger();
  std::printf("%8.1f s  mage (%6.2f, %5.2f) v (%5.1f, %5.1f)%s jumps %d%s%s", seconds, p.x, p.y, v.x, v.y,
              trigger ? " pass-through" : "", mover->jumpCount, mover->canJump ? " can-jump" : "",
              mover->isDoubleJump ? " double" : "");
  if (const engine::GameObject* t = AutoManager::Instance().currentTarget.get()) {
    std::printf("  target %s (%6.2f, %5.2f)%s", t->name().c_str(), t->transform().position().x,
                t->transform().position().y, t->activeInHierarchy() ? "" : " inactive");
  }
  // Null: none between maps, or in a field built without one.
  const MapInfo* map = MapInfo::InstanceOrNull();
  std::printf("  live %zu\n", map != nullptr ? map->spawnedEnemyList.size() : size_t{0});
}

}  // namespace

int BalanceRun::Run(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.headless = true;
  engineOptions.assetRoots = options.assetRoots;
  // The run's settings are throw-away: a file of its own, gone when the run ends (after the engine's last save).
  struct RemovedAfterRun {
    std::filesystem::path file;
    ~RemovedAfterRun() {
      std::error_code ec;
      std::filesystem::remove(file, ec);
    }
  } preferences{std::filesystem::temp_directory_path() /
                ("mageborn-balance-preferences-" + std::to_string(::getpid()) + ".json")};
  engineOptions.preferencesFile = preferences.file;
  if (options.seed) engineOptions.seed = *options.seed;
  engine::Engine engine(engineOptions);
  engine::Log::SetMinimumLevel(engine::Log::Level::Warning);

  int deaths = 0;
  bool died = false;
  auto session = std::make_unique<FieldSession>(engine, 0);
  auto& scenes = engine.scenes();
  scenes.Register(1,
                  {"Loading", {[](engine::Scene& s) { s.CreateGameObject("GoToField").AddComponent<GoToField>(); }}});
  scenes.Register(2, {"Field", {[&](engine::Scene& s) {
                        FieldScene::Build(s);
                        died = false;
                      }}});

  DatabaseManager& db = DatabaseManager::Instance();
  GameManager& gm = GameManager::Instance();
  // A new account's skill and weapon rows, as the sign-in would make them.
  db.skillServerTable.Initialize();
  db.weaponTable.Initialize();
  db.magicBookTable.Initialize();
  db.costumeServerTable.Initialize();
  db.dailyMissionTable.Initialize();
  if (options.profile) {
    // The new rows land first, so every column the profile names exists.
    // The writes go out on a worker thread. Stepping flat out while it works spent game minutes
    // of the run on a loaded machine (a 6-minute run ended before the field); a real pause per
    // frame keeps the wait to a few game seconds.
    while (db.client().Queue().UnprocessedCount() != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine.StepFrames(1, options.frameSeconds);
    }
    std::string error;
    auto ops = options.profile->Apply(db, error);
    if (!ops) {
      std::fprintf(stderr, "balance run: profile: %s\n", error.c_str());
      return 2;
    }
    if (!ops->empty()) db.SendTransaction(std::move(*ops), true, {}, {});
  }
  scenes.LoadScene(2);
  EquipmentPolicy gear(db, [&engine](float min, float max) { return engine.random().Range(min, max); });
  const auto started = std::chrono::steady_clock::now();
  const std::clock_t cpuStarted = std::clock();
  std::vector<Sample> series;
  const double total = options.gameMinutes * 60.0;
  double nextSpend = 10, nextSample = 60, nextTrace = 0;
  float killsAtMinute = 0;
  int mapAtMinute = 0;
  // The run's calendar is game time from the first second of a day, so each 24 game hours is a
  // new day: the attendance counts, the daily pass and the daily kill count start again.
  const std::int64_t dayOne = 20000 * std::int64_t{86400} - ServerDate::kOffsetSeconds;
  float killsBeforeToday = 0;
  engine::Subscription newDay = db.userInfoTable.WhenDateChanged.Subscribe(
      [&] { killsBeforeToday += db.userInfoTable.Value(UserInfoTable::dailyEnemyKillCount); });
  auto kills = [&] { return killsBeforeToday + db.userInfoTable.Value(UserInfoTable::dailyEnemyKillCount); };
  double blueStoneIncome = 0;
  int passSteps = 0;
  engine::Scene* fieldScene = nullptr;
  engine::Subscription deathWatch;
  std::unique_ptr<BalanceRunModes> modes = options.modes ? options.modes() : nullptr;

  auto sample = [&](double seconds) {
    series.push_back({seconds / 60.0,
                      db.statusTable.Value(StatusTable::Level),
                      db.growthTable.Value(GrowthTable::Exp),
                      db.goodsTable.Value(GoodsTable::Gold),
                      db.goodsTable.Value(GoodsTable::MagicStone),
                      static_cast<int>(kills()),
                      deaths,
                      gm.currentMapIdx.Value(),
                      PlayerStats::GetTotalPower(),
                      StatusLevels(db),
                      passSteps,
                      gear.summons(),
                      gear.upgrades(),
                      gear.rerolls(),
                      db.equipmentTable.Value(EquipmentTable::Weapon),
                      db.equipmentTable.Value(EquipmentTable::MagicBook),
                      WornLevel(db, GachaKind::Weapon),
                      WornLevel(db, GachaKind::MagicBook),
                      db.goodsTable.Value(GoodsTable::BlueStone),
                      blueStoneIncome});
    const Sample& s = series.back();
    std::printf(
        "%6.1f min  level %3d  exp %10.0f  gold %12.0f  magic stones %8.0f  kills %6d  deaths %3d  map %2d  power %10.0f"
        "  summons %5d  weapon %2d lv %2d  book %2d lv %2d  blue stones %7.0f (earned %8.0f)%s\n",
        s.minute, s.level, s.exp, s.gold, s.magicStone, s.kills, s.deaths, s.map, s.combatPower, s.summons, s.weapon,
        s.weaponLevel, s.magicBook, s.magicBookLevel, s.blueStone, s.blueStoneIncome,
        modes != nullptr ? modes->Line().c_str() : "");
  };

  while (engine.time().time() < total) {
    engine.StepFrames(1, options.frameSeconds);
    engine::Scene* active = scenes.activeScene();
    // Null: until the new field has built its mage.
    if (active != fieldScene && active != nullptr && PlayerStatusController::InstanceOrNull() != nullptr) {
      // A fresh field: auto-hunt back on, and watch for the player's death.
      fieldScene = active;
      AutoManager::Instance().SetAuto(true);
      deathWatch = PlayerStatusController::Instance().whenPlayerDead.Subscribe([&] {
        ++deaths;
        died = true;
      });
    }
    const double now = engine.time().time();
    // In a mode the field's own rules wait; auto-hunt (switched on above) plays it.
    const bool inMode = modes != nullptr && modes->Step(now);
    if (died && !inMode) {
      // The player confirms the death notice, then tries the map before.
      died = false;
      fieldScene = nullptr;
      deathWatch = {};
      if (gm.IsFirstScene()) {
        gm.LoadNormalField();
      } else {
        gm.LoadBackScene();
      }
      continue;
    }
    if (options.traceSeconds > 0 && now >= nextTrace) {
      nextTrace += options.traceSeconds;
      Trace(now);
    }
    if (now >= nextSpend) {
      nextSpend += 10;
      db.userInfoTable.RunDateTest(dayOne + static_cast<std::int64_t>(now));
      blueStoneIncome += static_cast<double>(ClaimMissions(db));
      const float beforePasses = db.goodsTable.Value(GoodsTable::BlueStone);
      passSteps += ClaimPasses(db);
      blueStoneIncome += db.goodsTable.Value(GoodsTable::BlueStone) - beforePasses;
      // The day's defense entry comes before the summons that would spend its gems.
      if (modes != nullptr) modes->Step(now);
      SpendGold(db);
      SpendPoints(db);
      if (modes == nullptr || !modes->KeepsGems(now)) gear.Spend();
    }
    if (now >= nextSample) {
      nextSample += 60;
      sample(now);
      const float killed = kills();
      const bool sameMap = gm.currentMapIdx.Value() == mapAtMinute;
      if (!inMode && sameMap && killed - killsAtMinute >= static_cast<float>(options.advanceKillsPerMinute) &&
          !gm.IsLastScene()) {
        fieldScene = nullptr;
        deathWatch = {};
        gm.LoadNextScene();
      }
      killsAtMinute = killed;
      mapAtMinute = gm.currentMapIdx.Value();
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Every thread of the process, the local back-end's included.
  const double cpu = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
  if (series.empty() || series.back().minute * 60.0 < total - 1) sample(engine.time().time());
  std::printf("%.0f game minutes in %.2f s of CPU time (%.2f s wall); final level %d\n", options.gameMinutes, cpu, wall,
              series.back().level);

  if (!options.reportPath.empty()) {
    nlohmann::json report;
    report["level"] = series.back().level;
    report["gameMinutes"] = options.gameMinutes;
    report["wallSeconds"] = wall;
    report["cpuSeconds"] = cpu;
    report["policy"] =
        "through the screens' rules: every mission and free pass step collected as it fills (a new day each 24 game hours), gold on the cheapest of attack/HP/critical (attack while within 2x), "
        "stat points on attack bonus then the next row at its maximum, memory on skill damage, skill points "
        "on slotted skills up to their caps, blue stones on the largest summon (weapons and books in turn) or on "
        "re-rolling the worn costume with its grade-3+ options locked once every ten summons, copies upgraded, the best item "
        "worn and levelled with magic stones, next map at " +
        std::to_string(options.advanceKillsPerMinute) + " kills a minute, back one map after a death";
    nlohmann::json rows = nlohmann::json::array();
    for (const Sample& s : series) {
      nlohmann::json levels = nlohmann::json::object();
      for (const auto& [key, level] : s.statusLevels) levels[key] = level;
      rows.push_back({{"minute", s.minute},
                      {"level", s.level},
                      {"exp", s.exp},
                      {"gold", s.gold},
                      {"magicStone", s.magicStone},
                      {"kills", s.kills},
                      {"deaths", s.deaths},
                      {"map", s.map},
                      {"combatPower", s.combatPower},
                      {"passSteps", s.passSteps},
                      {"summons", s.summons},
                      {"upgrades", s.upgrades},
                      {"costumeRerolls", s.rerolls},
                      {"weapon", s.weapon},
                      {"magicBook", s.magicBook},
                      {"weaponLevel", s.weaponLevel},
                      {"magicBookLevel", s.magicBookLevel},
                      {"blueStone", s.blueStone},
                      {"blueStoneIncome", s.blueStoneIncome},
                      {"status", levels}});
    }
    report["series"] = rows;
    if (modes != nullptr) modes->Report(report);
    std::ofstream out(options.reportPath);
    out << report.dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "balance run: cannot write %s\n", options.reportPath.c_str());
      return 1;
    }
  }
  AutoManager::Instance().SetAuto(false);
  return 0;
}

int BalanceRun::Main(int argc, char** argv, std::vector<std::filesystem::path> assetRoots,
                     std::function<std::unique_ptr<BalanceRunModes>()> modes) {
  Options options;
  options.modes = std::move(modes);
  options.assetRoots = std::move(assetRoots);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--game-minutes" && i + 1 < argc) {
      try {
        options.gameMinutes = std::stod(argv[++i]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "--game-minutes needs a number\n");
        return 2;
      }
    } else if (arg == "--report" && i + 1 < argc) {
      options.reportPath = argv[++i];
    } else if (arg == "--frame" && i + 1 < argc) {
      options.frameSeconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      try {
        options.seed = std::stoull(argv[++i]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "--seed needs a whole number\n");
        return 2;
      }
    } else if (arg == "--trace" && i + 1 < argc) {
      options.traceSeconds = std::atof(argv[++i]);
    } else if (arg == "--profile" && i + 1 < argc) {
      std::string error;
      options.profile = AccountProfile::Load(argv[++i], error);
      if (!options.profile) {
        std::fprintf(stderr, "balance run: profile %s: %s\n", argv[i], error.c_str());
        return 2;
      }
    }
  }
  if (options.gameMinutes <= 0) {
    std::fprintf(stderr, "--game-minutes must be above 0\n");
    return 2;
  }
  return Run(options);
}

}  // namespace mageborn
