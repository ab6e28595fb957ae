/*
 * Groups the typed rows of the static sheets into one value that can be loaded and handed around
 * whole. SheetLoader::LoadAll fills it member by member, and DataCheck::CheckSheets takes it
 * complete because keys and references can be checked only across whole sheets. A member stays
 * without rows when its file failed to load.
 */
#pragma once

#include "game/data/sheets/BadWordData.h"
#include "game/data/sheets/BonusRouletteData.h"
#include "game/data/sheets/BossTableData.h"
#include "game/data/sheets/CostumeAbilityData.h"
#include "game/data/sheets/CostumeData.h"
#include "game/data/sheets/DailyMissionData.h"
#include "game/data/sheets/DailyPassData.h"
#include "game/data/sheets/EnemyTableData.h"
#include "game/data/sheets/EnemyTemplateData.h"
#include "game/data/sheets/InAppPurchaseData.h"
#include "game/data/sheets/LevelPassData.h"
#include "game/data/sheets/LoadingTipData.h"
#include "game/data/sheets/MagicBookData.h"
#include "game/data/sheets/PetTableData.h"
#include "game/data/sheets/Sheet.h"
#include "game/data/sheets/SkillTableData.h"
#include "game/data/sheets/StageMapData.h"
#include "game/data/sheets/StatusSettingData.h"
#include "game/data/sheets/TowerTableData.h"
#include "game/data/sheets/WeaponData.h"
#include "game/data/sheets/WeaponEffectData.h"

namespace mageborn {

// Every static sheet of the game, as loaded from assets/sheets/<SheetName>.csv.
struct GameSheets {
  Sheet<EnemyTableData> enemyTable;
  Sheet<SkillTableData> skillTable;
  // Comes from Weapon.csv; the file name lacks the "Table" of the member name.
  Sheet<WeaponData> weaponTable;
  Sheet<StageMapData> stageMapTable;
  Sheet<DailyMissionData> dailyMission;
  // Comes from StatusSetting.csv, so errors name that file.
  Sheet<StatusSettingData> statusTable;
  Sheet<WeaponEffectData> weaponEffectTable;
  Sheet<MagicBookData> magicBookTable;
  Sheet<PetTableData> petTable;
  // A row's shopid is matched against productid in inAppPurchase to find the products that are
  // level passes.
  Sheet<LevelPassData> levelPass;
  Sheet<CostumeData> costume;
  Sheet<CostumeAbilityData> costumeAbility;
  Sheet<BossTableData> bossTable;
  Sheet<TowerTableData> towerTable;
  Sheet<DailyPassData> dailyPass;
  Sheet<BonusRouletteData> bonusRoulette;
  // PurchaseCatalog::Build turns these rows into the server's product list.
  Sheet<InAppPurchaseData> inAppPurchase;
  Sheet<LoadingTipData> loadingTip;
  Sheet<BadWordData> badWord;
  // The monster templates that "Enemy/<name>" resolves to (body size, mover kind, look).
  Sheet<EnemyTemplateData> enemyTemplate;
};

}  // namespace mageborn
