#pragma once

#include "game/data/player/CollectionServerData.h"
#include "game/data/player/ItemTable.h"
#include "game/data/sheets/EnemyTableData.h"

namespace mageborn {

// "Collection": one entry per collection key of the collectible monsters (hard variants share
// their normal monster's key). Written by the collection manager.
class CollectionTable : public ItemTable<CollectionServerData> {
 public:
  static constexpr const char* tableName_ = "Collection";
  explicit CollectionTable(DatabaseManager& db) : ItemTable(db, tableName_, "LoadStatusFailed") {}

  // collectionabilvalue × the entry's level.
  float GetCollectionAbilValue(const EnemyTableData& row) const;
  // The monsters listed on the board: collectible and not hard, in sheet order.
  static bool IsListed(const EnemyTableData& row) { return row.usecollection && !row.ishardenemy; }

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
