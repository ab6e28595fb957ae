#pragma once

#include <string>

#include "game/data/player/BossServerData.h"
#include "game/data/player/ItemTable.h"

namespace mageborn {

// "BossTable": clear and artifact state per boss sheet row.
class BossServerTable : public ItemTable<BossServerData> {
 public:
  static constexpr const char* tableName_ = "BossTable";
  explicit BossServerTable(DatabaseManager& db) : ItemTable(db, tableName_, "LoadBossFailed") {}

  // One column through the queue; the result is ignored.
  void UpdateData(const std::string& column);

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
