/*
 * Owns the process-wide table manager and turns its raw sheets into keyed maps on demand.
 * LoadInstance fills a set of sheets, and only a passing report wraps them in a manager and puts
 * it in the slot that Instance() reads. Most map getters just hand their own slot, sheet and key
 * function to BuildMap, which fills the slot on the first request; the costume ability getter also
 * derives the top grade. The costume option draw works on the raw sheet instead, with the random
 * source given at construction or through SetRandom.
 */
#include "game/data/sheets/TableManager.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "game/data/sheets/DataCheck.h"

namespace mageborn {

namespace {

// Returned by reference so that Install and Uninstall can replace the content. As a function-local
// static it is constructed on first use, whatever order other statics start in.
std::unique_ptr<TableManager>& InstanceSlot() {
  static std::unique_ptr<TableManager> instance;
  return instance;
}

// Inserts every row under its key. The data check rejects duplicate keys before a manager is
// installed, so a duplicate here means unchecked sheets: fail loudly rather than drop a row.
template <class K, class Row, class KeyOf>
const OrderedMap<K, Row>& BuildMap(std::unique_ptr<OrderedMap<K, Row>>& slot, const Sheet<Row>& sheet, KeyOf keyOf) {
  // A filled slot is never rebuilt, so references handed out earlier stay valid until the manager
  // itself is destroyed.
  if (slot) {
    return *slot;
  }
  auto map = std::make_unique<OrderedMap<K, Row>>();
  for (const auto& row : sheet.dataArray) {
    if (!map->Insert(keyOf(row), row)) {
      throw std::runtime_error("duplicate key in sheet " + sheet.SheetName);
    }
  }
  // Stored only after the last row went in: a throw in the loop leaves the slot empty, and the
  // next request starts over instead of serving half a map.
  slot = std::move(map);
  return *slot;
}

// Key function for the sheets keyed by an integer id; the status and purchase sheets have string
// keys and pass their own lambda.
const auto byId = [](const auto& row) { return row.id; };

}  // namespace

TableManager::TableManager(GameSheets sheets_, RandomFloatRange random_)
    : sheets(std::move(sheets_)), random(std::move(random_)) {
  if (!random) {
    // Deterministic fallback owned by this manager; the game passes the engine's Random.
    auto engine = std::make_shared<std::mt19937>(20240601u);
    // The engine is held through a shared pointer, so copies of this function advance one sequence
    // instead of each replaying the same numbers.
    random = [engine](float min, float max) {
      // A draw from 0 up to 1 is stretched over the range: 0.25 between 2 and 6 gives 0.25 * 4 + 2
      // = 3.
      return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine) * (max - min) + min;
    };
  }
}

TableManager& TableManager::Instance() {
  if (!InstanceSlot()) {
    // Release builds too: a null manager would crash far from the cause.
    throw std::logic_error("TableManager used before the sheets were loaded and checked");
  }
  return *InstanceSlot();
}

bool TableManager::IsInstance() { return InstanceSlot() != nullptr; }

// Replacing the manager destroys the old one along with its sheets and maps, so no reference taken
// from it may be used afterwards. A null argument leaves no instance, just as Uninstall does.
void TableManager::Install(std::unique_ptr<TableManager> manager) { InstanceSlot() = std::move(manager); }

void TableManager::Uninstall() { InstanceSlot().reset(); }

DataCheckReport TableManager::LoadInstance(const std::filesystem::path& assetDir, RandomFloatRange random) {
  GameSheets sheets;
  DataCheckReport report = DataCheck::Load(assetDir, sheets);
  // A failed check leaves the slot untouched, so a manager installed earlier stays in use.
  if (report.Ok()) {
    Install(std::make_unique<TableManager>(std::move(sheets), std::move(random)));
  }
  return report;
}

void TableManager::SetRandom(RandomFloatRange random_) {
  // An empty function is ignored, which keeps the source callable for the costume draw.
  if (random_) {
    random = std::move(random_);
  }
}

const OrderedMap<int, TableManager::EnemyRow>& TableManager::EnemyData() {
  return BuildMap(enemyData, sheets.enemyTable, byId);
}
const OrderedMap<int, TableManager::SkillRow>& TableManager::SkillData() {
  return BuildMap(skillData, sheets.skillTable, byId);
}
const OrderedMap<int, TableManager::WeaponRow>& TableManager::WeaponData() {
  return BuildMap(weaponData, sheets.weaponTable, byId);
}
const OrderedMap<int, TableManager::StageMapRow>& TableManager::StageMapData() {
  return BuildMap(stageMapData, sheets.stageMapTable, byId);
}
const OrderedMap<int, TableManager::DailyMissionRow>& TableManager::DailyMissionDatas() {
  return BuildMap(dailyMissionDatas, sheets.dailyMission, byId);
}
const OrderedMap<std::string, TableManager::StatusRow>& TableManager::StatusDatas() {
  return BuildMap(statusDatas, sheets.statusTable, [](const StatusRow& row) { return row.key; });
}
const OrderedMap<int, TableManager::WeaponEffectRow>& TableManager::WeaponEffectDatas() {
  return BuildMap(weaponEffectDatas, sheets.weaponEffectTable, byId);
}
const OrderedMap<int, TableManager::MagicBookRow>& TableManager::MagicBoocDatas() {
  return BuildMap(magicBoocDatas, sheets.magicBookTable, byId);
}
const OrderedMap<int, TableManager::PetRow>& TableManager::PetDatas() {
  return BuildMap(petDatas, sheets.petTable, byId);
}
const OrderedMap<int, TableManager::CostumeRow>& TableManager::CostumeData() {
  return BuildMap(costumeData, sheets.costume, byId);
}

const OrderedMap<int, TableManager::CostumeAbilityRow>& TableManager::CostumeAbilityData() {
  // Returns before the grade scan below, which is needed only once, when the map is first built.
  if (costumeAbilityData) {
    return *costumeAbilityData;
  }
  const auto& map = BuildMap(costumeAbilityData, sheets.costumeAbility, byId);
  if (!sheets.costumeAbility.dataArray.empty()) {
    // Starts from the first row, not from the default of 5, so a sheet with grades 1, 3, 2 gives
    // 3. An empty sheet skips this block and keeps the default.
    int maxGrade = sheets.costumeAbility.dataArray.front().grade;
    for (const auto& row : sheets.costumeAbility.dataArray) {
      maxGrade = std::max(maxGrade, row.grade);
    }
    costumeMaxGrade = maxGrade;
  }
  return map;
}

const OrderedMap<int, TableManager::BossRow>& TableManager::BossTableData() {
  return BuildMap(bossTableData, sheets.bossTable, byId);
}
const OrderedMap<int, TableManager::TowerRow>& TableManager::TowerTableData() {
  return BuildMap(towerTableData, sheets.towerTable, byId);
}
const OrderedMap<int, TableManager::DailyPassRow>& TableManager::DailyPassData() {
  return BuildMap(dailyPassData, sheets.dailyPass, byId);
}
const OrderedMap<std::string, TableManager::PurchaseRow>& TableManager::InAppPurchaseData() {
  return BuildMap(inAppPurchaseData, sheets.inAppPurchase, [](const PurchaseRow& row) { return row.productid; });
}

// Reads the sheet directly because several rows may share a group, which a map with unique keys
// could not hold. An unknown group gives an empty list.
std::vector<TableManager::LevelPassRow> TableManager::GetLevelPassDataByGroup(int group) const {
  std::vector<LevelPassRow> rows;
  for (const auto& row : sheets.levelPass.dataArray) {
    if (row.group == group) {
      rows.push_back(row);
    }
  }
  return rows;
}

const std::vector<int>& TableManager::GetRandomCostumeOptions(int amount) {
  // The weights are collected once, in sheet order, so a weight's position is also its row's
  // position.
  if (!costumeProbs) {
    costumeProbs = std::make_unique<std::vector<float>>();
    for (const auto& row : sheets.costumeAbility.dataArray) {
      costumeProbs->push_back(row.prob);
    }
  }
  costumeList.clear();
  for (int i = 0; i < amount; ++i) {
    // A pick of 3 is stored as 2. Nothing here takes a drawn option out, so one list may hold the
    // same id twice.
    costumeList.push_back(Utils::GetRandomIdx(*costumeProbs, random) - 1);
  }
  return costumeList;
}

}  // namespace mageborn
