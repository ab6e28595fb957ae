/*
 * Fits the shared owned-item table to weapons by giving it the record type, the sheet type, the
 * table name and the expected columns; the getters pass straight on to the base class.
 */
#pragma once

#include <string>

#include "game/data/player/OwnedItemTable.h"
#include "game/data/player/WeaponServerData.h"
#include "game/data/sheets/WeaponData.h"

namespace mageborn {

// "Weapon": one record per weapon sheet row, named by its stringid.
class WeaponTable : public OwnedItemTable<WeaponServerData, WeaponData> {
 public:
  static constexpr const char* tableName_ = "Weapon";
  explicit WeaponTable(DatabaseManager& db) : OwnedItemTable(db, tableName_, "LoadWeaponFail", 3.35, true) {}

  // The plain pointer gives the caller no share in the record's lifetime.
  WeaponServerData* GetWeaponData(const std::string& stringid) const { return Find(stringid); }
  int GetCurrentWeaponCount(const std::string& stringid) const { return GetCurrentCount(stringid); }
  // The default level of -1 is passed on unchanged, for GetEffectValue to interpret.
  float GetWeaponEffectValue(const std::string& stringid, float baseValue, float addValue, int level = -1) const {
    return GetEffectValue(stringid, baseValue, addValue, level);
  }
  float GetWeaponLevelUpPrice(const std::string& stringid) const { return GetLevelUpPrice(stringid); }

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
