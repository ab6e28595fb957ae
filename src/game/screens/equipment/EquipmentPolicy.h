#pragma once

#include "game/framework/Utils.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

class DatabaseManager;

// How the balance run gears up, through the rules the screens use: blue stones go to the largest
// summon it can pay (weapons and books in turn) and, once every ten summons, to re-rolling the
// worn costume with its good options locked (the stones wait for that re-roll); copies are
// upgraded, the best item of each kind is worn, and magic stones level the worn weapon and book.
class EquipmentPolicy {
 public:
  EquipmentPolicy(DatabaseManager& db, RandomFloatRange random);

  void Spend();
  int summons() const;
  int rerolls() const { return rerolls_; }
  // Copies of a higher item made by upgrading, both kinds.
  int upgrades() const { return upgrades_; }

 private:
  void Draw();
  void Upgrade(GachaKind kind);
  void EquipBest(GachaKind kind);
  void LevelWorn();
  // True while the stones are kept for the costume's re-roll.
  bool Costume();

  DatabaseManager& db_;
  GachaDraw weapons_;
  GachaDraw books_;
  bool weaponNext_ = true;
  int rerolls_ = 0;
  int upgrades_ = 0;
};

}  // namespace mageborn
