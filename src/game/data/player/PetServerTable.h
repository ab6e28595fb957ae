#pragma once

#include <string>

#include "game/data/player/ItemTable.h"
#include "game/data/player/PetServerData.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// "Pet": one record per pet sheet row.
class PetServerTable : public ItemTable<PetServerData> {
 public:
  static constexpr const char* tableName_ = "Pet";
  explicit PetServerTable(DatabaseManager& db) : ItemTable(db, tableName_, "LoadPetFailed") {}

  // What owned pets add to a stat; the pet with id 0 never counts.
  float GetStatusValue(StatusType type) const;
  // One column through the queue; the result is ignored.
  void UpdateData(const std::string& stringid);

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
