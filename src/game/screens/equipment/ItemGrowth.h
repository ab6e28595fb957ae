#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/client/BackendRequests.h"
#include "game/screens/equipment/GachaDraw.h"

namespace mageborn {

class DatabaseManager;

// The growth rule of one weapon or magic book: level up with magic stones, upgrade copies into
// the next item, equip. Local values change at once; the level-up save is delayed and batched.
// The inventory screen and the balance run both go through it.
class ItemGrowth {
 public:
  enum class Refusal { None, NotOwned, MaxLevel, NoMagicStone };
  static constexpr double SaveDelay = 2.0;

  // Null when the kind has no row of that id.
  static const WeaponData* WeaponRow(int id);
  static const MagicBookData* MagicBookRow(int id);

  ItemGrowth(DatabaseManager& db, GachaKind kind, int id);

  GachaKind kind() const { return kind_; }
  int id() const { return id_; }
  const std::string& stringid() const { return stringid_; }
  bool Exists() const { return !stringid_.empty(); }
  bool HasNext() const;
  bool Owned() const;
  int Level() const;
  int MaxLevel() const;
  int Copies() const;
  int RequireUpgrade() const;
  float Price() const;
  bool IsEquipped() const;

  Refusal CheckLevelUp() const;
  std::string_view Message(Refusal refusal) const;
  Refusal LevelUp();
  // Copies that turn into next items now (n); 0 when none or no next item.
  int UpgradeCount() const;
  // Returns n.
  int Upgrade();
  void Equip();

  // The write of this item's level and of the stones that paid, with the values of now.
  std::vector<backend::requests::TransactionOp> SaveOperations() const;
  // Weapons and books have their own keys: their ids overlap.
  std::string SaveKey() const;

 private:
  DatabaseManager& db_;
  GachaKind kind_;
  int id_;
  std::string stringid_;
  std::string weaponShortage_;
};

}  // namespace mageborn
