/*
 * Builds the magic-book columns by passing the sheet's rows to the shared ColumnsOf helper.
 */
#include "game/data/player/MagicBookTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<MagicBookTable::ExpectedColumn> MagicBookTable::ExpectedColumns() const {
  return ColumnsOf(TableManager::Instance().MagicBookTable().dataArray);
}

}  // namespace mageborn
