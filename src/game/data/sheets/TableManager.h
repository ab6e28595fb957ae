#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/sheets/GameSheets.h"
#include "game/data/sheets/OrderedMap.h"
#include "game/framework/Utils.h"

namespace mageborn {

struct DataCheckReport;

// The one registry of static game data: raw sheets in sheet order and keyed maps built on first
// request (then the same map object every time). Only a fully checked set of sheets is installed
// as the instance, so the game never runs on half-loaded data.
class TableManager {
 public:
  // Row type aliases: several map properties share their names with their row types.
  using EnemyRow = mageborn::EnemyTableData;
  using SkillRow = mageborn::SkillTableData;
  using WeaponRow = mageborn::WeaponData;
  using StageMapRow = mageborn::StageMapData;
  using DailyMissionRow = mageborn::DailyMissionData;
  using StatusRow = mageborn::StatusSettingData;
  using WeaponEffectRow = mageborn::WeaponEffectData;
  using MagicBookRow = mageborn::MagicBookData;
  using PetRow = mageborn::PetTableData;
  using LevelPassRow = mageborn::LevelPassData;
  using CostumeRow = mageborn::CostumeData;
  using CostumeAbilityRow = mageborn::CostumeAbilityData;
  using BossRow = mageborn::BossTableData;
  using TowerRow = mageborn::TowerTableData;
  using DailyPassRow = mageborn::DailyPassData;
  using RouletteRow = mageborn::BonusRouletteData;
  using PurchaseRow = mageborn::InAppPurchaseData;
  using LoadingTipRow = mageborn::LoadingTipData;
  using BadWordRow = mageborn::BadWordData;
  using EnemyTemplateRow = mageborn::EnemyTemplateData;

  // `random` feeds the costume option draw; without one the manager keeps its own seeded source.
  explicit TableManager(GameSheets sheets, RandomFloatRange random = {});
  TableManager(const TableManager&) = delete;
  TableManager& operator=(const TableManager&) = delete;

  // The installed instance; installing replaces it. Throws std::logic_error when none is installed.
  static TableManager& Instance();
  static bool IsInstance();
  static void Install(std::unique_ptr<TableManager> manager);
  static void Uninstall();
  // Loads and checks <assetDir>/sheets (and the maps they name); installs the manager only when
  // every check passed. The report lists every problem otherwise.
  static DataCheckReport LoadInstance(const std::filesystem::path& assetDir, RandomFloatRange random = {});

  void SetRandom(RandomFloatRange random);
  // The largest costume option grade (`costumeMaxGrade`): 5 until the costume ability map is
  // built from the sheet, then the sheet's top grade.
  int CostumeMaxGrade() const { return costumeMaxGrade; }

  // Raw sheets.
  const GameSheets& Sheets() const { return sheets; }
  const Sheet<EnemyRow>& EnemyTable() const { return sheets.enemyTable; }
  const Sheet<SkillRow>& SkillTable() const { return sheets.skillTable; }
  const Sheet<WeaponRow>& WeaponTable() const { return sheets.weaponTable; }
  const Sheet<StageMapRow>& StageMapTable() const { return sheets.stageMapTable; }
  const Sheet<DailyMissionRow>& DailyMission() const { return sheets.dailyMission; }
  const Sheet<StatusRow>& StatusTable() const { return sheets.statusTable; }
  const Sheet<WeaponEffectRow>& WeaponEffectTable() const { return sheets.weaponEffectTable; }
  const Sheet<MagicBookRow>& MagicBookTable() const { return sheets.magicBookTable; }
  const Sheet<PetRow>& PetTable() const { return sheets.petTable; }
  const Sheet<LevelPassRow>& LevelPass() const { return sheets.levelPass; }
  const Sheet<CostumeRow>& Costume() const { return sheets.costume; }
  const Sheet<CostumeAbilityRow>& CostumeAbility() const { return sheets.costumeAbility; }
  const Sheet<BossRow>& BossTable() const { return sheets.bossTable; }
  const Sheet<TowerRow>& TowerTable() const { return sheets.towerTable; }
  const Sheet<DailyPassRow>& DailyPass() const { return sheets.dailyPass; }
  const Sheet<RouletteRow>& BonusRoulette() const { return sheets.bonusRoulette; }
  const Sheet<PurchaseRow>& InAppPurchase() const { return sheets.inAppPurchase; }
  const Sheet<LoadingTipRow>& LoadingTip() const { return sheets.loadingTip; }
  const Sheet<BadWordRow>& BadWord() const { return sheets.badWord; }
  const Sheet<EnemyTemplateRow>& EnemyTemplate() const { return sheets.enemyTemplate; }

  // Keyed maps, in sheet order.
  const OrderedMap<int, EnemyRow>& EnemyData();
  const OrderedMap<int, SkillRow>& SkillData();
  const OrderedMap<int, WeaponRow>& WeaponData();
  const OrderedMap<int, StageMapRow>& StageMapData();
  const OrderedMap<int, DailyMissionRow>& DailyMissionDatas();
  const OrderedMap<std::string, StatusRow>& StatusDatas();
  const OrderedMap<int, WeaponEffectRow>& WeaponEffectDatas();
  const OrderedMap<int, MagicBookRow>& MagicBoocDatas();
  const OrderedMap<int, PetRow>& PetDatas();
  const OrderedMap<int, CostumeRow>& CostumeData();
  const OrderedMap<int, CostumeAbilityRow>& CostumeAbilityData();
  const OrderedMap<int, BossRow>& BossTableData();
  const OrderedMap<int, TowerRow>& TowerTableData();
  const OrderedMap<int, DailyPassRow>& DailyPassData();
  const OrderedMap<std::string, PurchaseRow>& InAppPurchaseData();

  // Builders some callers run before reading the field; each does nothing once its map exists.
  void LoadEnemyData() { EnemyData(); }
  void LoadSkillData() { SkillData(); }
  void LoadWeaponData() { WeaponData(); }
  void LoadStageMapData() { StageMapData(); }

  // A new list on every call: the level-pass rows of one group, in sheet order.
  std::vector<LevelPassRow> GetLevelPassDataByGroup(int group) const;
  // Draws `amount` option ids (weighted pick position minus one). Returns the manager's own list,
  // cleared and refilled on each call: consume it before the next call.
  const std::vector<int>& GetRandomCostumeOptions(int amount);

 private:
  GameSheets sheets;
  RandomFloatRange random;

  std::unique_ptr<OrderedMap<int, EnemyRow>> enemyData;
  std::unique_ptr<OrderedMap<int, SkillRow>> skillData;
  std::unique_ptr<OrderedMap<int, WeaponRow>> weaponData;
  std::unique_ptr<OrderedMap<int, StageMapRow>> stageMapData;
  std::unique_ptr<OrderedMap<int, DailyMissionRow>> dailyMissionDatas;
  std::unique_ptr<OrderedMap<std::string, StatusRow>> statusDatas;
  std::unique_ptr<OrderedMap<int, WeaponEffectRow>> weaponEffectDatas;
  std::unique_ptr<OrderedMap<int, MagicBookRow>> magicBoocDatas;
  std::unique_ptr<OrderedMap<int, PetRow>> petDatas;
  std::unique_ptr<OrderedMap<int, CostumeRow>> costumeData;
  std::unique_ptr<OrderedMap<int, CostumeAbilityRow>> costumeAbilityData;
  std::unique_ptr<std::vector<float>> costumeProbs;
  std::vector<int> costumeList;
  std::unique_ptr<OrderedMap<int, BossRow>> bossTableData;
  std::unique_ptr<OrderedMap<int, TowerRow>> towerTableData;
  std::unique_ptr<OrderedMap<int, DailyPassRow>> dailyPassData;
  std::unique_ptr<OrderedMap<std::string, PurchaseRow>> inAppPurchaseData;

  int costumeMaxGrade = 5;
};

}  // namespace mageborn
