/*
 * Declares the enums and the small reward struct that the game code shares. Each enum is an
 * int32_t with its values written out, so a new entry can be added without shifting the others.
 */
#pragma once

#include <cstdint>

// The game's shared kinds; numbers are stored on the server and in sheets, so they never change.
namespace mageborn {

// Goods take 0 to 4, and the other kinds sit in blocks with gaps between them. The weapon block
// starts at 1000 but the later ones at 1101, 1201 and 1301, so a place within a block is counted
// from its first entry: costume2 is 1203 - 1201 = 2.
enum class Item_Type : int32_t {
  Gold = 0,
  BlueStone = 1,
  MagicStone = 2,
  Memory = 3,
  Ticket = 4,
  Weapon0 = 1000,
  Weapon1 = 1001,
  Weapon2 = 1002,
  MagicBook0 = 1101,
  MagicBook1 = 1102,
  MagicBook2 = 1103,
  costume0 = 1201,
  costume1 = 1202,
  costume2 = 1203,
  costume3 = 1204,
  pet0 = 1301,
  pet1 = 1302,
  pet2 = 1303,
  pet3 = 1304,
};

struct RewardData {
  Item_Type itemType = Item_Type::Gold;
  int64_t amount = 0;
};

enum class ContentsType : int32_t { NormalField = 0, BonusDefense = 1, SingleRaid = 2, InfiniteTower = 3 };

enum class ContentsState : int32_t { Fight = 0, Dead = 1, TimerEnd = 2, Clear = 3 };

enum class StatusType : int32_t {
  IntAddPer = 0,
  CriticalProb = 1,
  CriticalDam = 2,
  SkillCoolTime = 3,
  SkillDamage = 4,
  MoveSpeed = 5,
  DamBalance = 6,
  HpAddPer = 7,
  MpAddPer = 8,
  GoldGainPer = 9,
  ExpGainPer = 10,
  IntAdd = 11,
  Hp = 12,
  Mp = 13,
  HpRecover = 14,
  MpRecover = 15,
};

enum class DailyMissionKey : int32_t {
  KillEnemy = 0,
  LevelUp = 1,
  GachaWeapon = 2,
  GachaMagicBook = 3,
  AbilUpgrade = 4,
  WeaponLevelUp = 5,
  MagicBookLevelUp = 6,
  ClearInfinityTower = 7,
  ClearBonusDungeon = 8,
  RewardedBossContents = 9,
  SkillAwake = 10,
  Collection = 11,
  Attendance = 12,
  WeaponUpgrade = 13,
  MagicbookUpgrade = 14,
};
// The keys run from 0 to 14 without gaps, which makes 15; nothing ties this number to the enum, so
// a new key must raise it.
constexpr int kDailyMissionKeyCount = 15;

enum class BuyType : int32_t {
  NoLimit = 0,
  DayOfOne = 1,
  WeekOfTwo = 2,
  MonthOfOne = 3,
  AllTimeOne = 4,
  MonthOfFive = 5,
  WeekOfFive = 6,
  DayOfFive = 7,
};

enum class DialogCharcterType : int32_t { BeforeZelph = 0, CurrentZelph = 1, Manager = 2, LeftManager = 3 };

}  // namespace mageborn
