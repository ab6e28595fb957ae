/*
 * Builds a fixed set of sheets in memory and installs it as the TableManager, so tests of player
 * data need no content files. The rows are filled into a GameSheets value, which a new
 * TableManager takes over. Tests expect these exact ids, keys and row positions in stored texts,
 * so changing a row here changes their results.
 */
#pragma once

#include <memory>
#include <string>

#include "game/data/sheets/TableManager.h"

namespace mageborn::test {

// A small content set: enough rows to show first-row defaults, shared collection keys and every
// purchase limit kind. `extraWeapon` adds a row as a newer sheet would.
inline GameSheets SmallSheets(bool extraWeapon = false) {
  GameSheets s;
  s.weaponTable.dataArray = {{.id = 0, .stringid = "weapon0"}, {.id = 1, .stringid = "weapon1"}};
  if (extraWeapon) s.weaponTable.dataArray.push_back({.id = 2, .stringid = "weapon2"});
  s.magicBookTable.dataArray = {{.id = 0, .stringid = "magicBook0"}};
  PetTableData pet0{.id = 0, .stringid = "pet0", .hastype1 = 9, .hasvalue1 = 0.5f};
  PetTableData pet1{.id = 1, .stringid = "pet1", .hastype1 = 9, .hasvalue1 = 0.25f, .hastype2 = 9, .hasvalue2 = 0.125f};
  s.petTable.dataArray = {pet0, pet1};
  s.costume.dataArray = {{.id = 0, .stringid = "costume0", .slotnum = 2},
                         {.id = 1, .stringid = "costume1", .slotnum = 3}};
  EnemyTableData slime{.id = 0, .collectionabilvalue = 0.5f, .usecollection = true, .collectionkey = "slime"};
  EnemyTableData hardSlime{.id = 1, .usecollection = true, .ishardenemy = true, .collectionkey = "slime"};
  EnemyTableData bat{.id = 2, .usecollection = true, .collectionkey = "bat"};
  // Tests pick enemies by position: index 1 is the hard slime, index 2 the bat.
  s.enemyTable.dataArray = {slime, hardSlime, bat};
  s.skillTable.dataArray = {{.id = 0, .damageper = 1.f, .damageaddvalue = 0.1f}, {.id = 1}};
  // The id jumps from 0 to 12, so a mission's id is not its position in the array.
  s.dailyMission.dataArray = {{.id = 0, .stringid = "KillEnemy"}, {.id = 12, .stringid = "Attendance"}};
  s.bossTable.dataArray = {{.id = 0, .stringid = "boss0"}};
  s.inAppPurchase.dataArray = {{.id = 0, .productid = "daily", .buytype = 1},
                               {.id = 1, .productid = "weekly", .buytype = 2},
                               {.id = 2, .productid = "monthly", .buytype = 5},
                               {.id = 3, .productid = "once", .buytype = 4},
                               {.id = 4, .productid = "free", .buytype = 0}};
  s.statusTable.dataArray = {{.key = "IntLevel_Gold"}, {.key = "SkillDamage_memory"}};
  return s;
}

inline void InstallSheets(bool extraWeapon = false) {
  // Runs at each start of a run with no Uninstall in between, so Install has to replace tables
  // that are already there.
  TableManager::Install(std::make_unique<TableManager>(SmallSheets(extraWeapon)));
}

}  // namespace mageborn::test
