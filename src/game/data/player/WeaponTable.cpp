/*
 * Derives the expected weapon columns from the weapon sheet's rows.
 */
#include "game/data/player/WeaponTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<WeaponTable::ExpectedColumn> WeaponTable::ExpectedColumns() const {
  return ColumnsOf(TableManager::Instance().WeaponTable().dataArray);
}

}  // namespace mageborn
