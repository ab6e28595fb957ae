#pragma once

#include <string>
#include <string_view>

#include "game/data/sheets/CostumeData.h"

namespace mageborn {

class DatabaseManager;
struct CostumeServerData;

// The option slots of one costume: re-rolling the unlocked ones for blue stones, locking a slot,
// and wearing the costume. The costume screen and the balance run both go through it.
class CostumeReroll {
 public:
  enum class Check { Ok, NoStones, NotOwned, AllLocked, TopGrade };
  enum class EquipResult { Equipped, NotOwned, AlreadyEquipped };
  static constexpr int BasePrice = 200;
  static constexpr int LockPrice = 200;
  static constexpr double LockSaveDelay = 2.0;
  static constexpr const char* NotOwnedText = "코스튬이 없습니다.";
  static constexpr const char* AllLockedText = "모든 능력치가 잠겨있습니다.";
  static constexpr const char* AlreadyEquippedText = "이미 장착중입니다.";
  static constexpr const char* TopGradeQuestion = "최고등급 옵션이 있습니다. 그래도 다시 뽑습니까?";

  CostumeReroll(DatabaseManager& db, const CostumeData& row);

  const CostumeData& row() const { return row_; }
  CostumeServerData* record() const;
  bool Owned() const;
  bool IsEquipped() const;
  int Slots() const;
  int Option(int slot) const;
  bool Locked(int slot) const;
  int LockedCount() const;
  int Price() const;
  // What a re-roll request meets first; TopGrade means the player should be asked.
  Check CheckReroll() const;
  std::string Message(Check check) const;

  // Draws every unlocked slot anew, pays and writes at once (a re-roll is never left for later:
  // the stones it cost must not be saved without it). False when it may not run.
  bool Reroll();
  // Flips a slot's lock; written two seconds after the last flip of this costume.
  bool ToggleLock(int slot);
  EquipResult Equip();
  // The stat total of the options on the slots, for comparing rolls.
  float Score() const;

  std::string LockSaveKey() const { return "CostumeLock." + row_.stringid; }

 private:
  DatabaseManager& db_;
  const CostumeData& row_;
};

}  // namespace mageborn
