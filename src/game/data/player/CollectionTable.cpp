/*
 * Derives the collection's columns from the listed enemy rows and scales a row's ability value by
 * its entry's level.
 */
#include "game/data/player/CollectionTable.h"

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<CollectionTable::ExpectedColumn> CollectionTable::ExpectedColumns() const {
  std::vector<ExpectedColumn> out;
  const auto& rows = TableManager::Instance().EnemyTable().dataArray;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!IsListed(rows[i])) continue;
    const int id = rows[i].id;
    // The first monster of the sheet is entry 0 for a new player, whatever its id.
    const int firstId = i == 0 ? 0 : id;
    // If the sheet's first row is listed and has id 5, first creation gives it idx 0, otherwise 5.
    out.push_back(
        {rows[i].collectionkey,
         [id, firstId](bool firstCreation) { return CollectionServerData::Parse("", firstCreation ? firstId : id); },
         [id](std::string_view text) { return CollectionServerData::Parse(text, id); }});
  }
  return out;
}

float CollectionTable::GetCollectionAbilValue(const EnemyTableData& row) const {
  const CollectionServerData* r = Find(row.collectionkey);
  // Level 3 with a value of 0.5 gives 1.5; a missing entry gives 0.
  return r == nullptr ? 0.f : row.collectionabilvalue * static_cast<float>(r->level.Value());
}

}  // namespace mageborn
