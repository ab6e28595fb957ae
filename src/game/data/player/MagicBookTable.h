/*
 * Fits the shared owned-item table to magic books by fixing its price exponent and turning the
 * starting item off; the lookups forward to the base class.
 */
#pragma once

#include <string>

#include "game/data/player/MagicBookServerData.h"
#include "game/data/player/OwnedItemTable.h"
#include "game/data/sheets/MagicBookData.h"

namespace mageborn {

// "MagicBook": one record per magic-book sheet row; no book is owned at the start.
class MagicBookTable : public OwnedItemTable<MagicBookServerData, MagicBookData> {
 public:
  static constexpr const char* tableName_ = "MagicBook";
  // The exponent 3.54 grows by 0.015 per idx: a book with idx 2 at level 9 costs (9 + 1)^3.57,
  // about 3715.
  explicit MagicBookTable(DatabaseManager& db) : OwnedItemTable(db, tableName_, "LoadStatusFailed", 3.54, false) {}

  // Null when the column has no record, so check it before use.
  MagicBookServerData* GetMagicBookData(const std::string& stringid) const { return Find(stringid); }
  int GetCurrentMagicBookCount(const std::string& stringid) const { return GetCurrentCount(stringid); }
  float GetMagicBookEffectValue(const std::string& stringid, float baseValue, float addValue, int level = -1) const {
    return GetEffectValue(stringid, baseValue, addValue, level);
  }
  float GetMagicBookLevelUpPrice(const std::string& stringid) const { return GetLevelUpPrice(stringid); }

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
