#pragma once

#include <string>

#include "engine/reactive/Signal.h"
#include "game/data/player/CostumeServerData.h"
#include "game/data/player/ItemTable.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// "Costume": one record per costume sheet row (stringids costume0..costume3).
class CostumeServerTable : public ItemTable<CostumeServerData> {
 public:
  static constexpr const char* tableName_ = "Costume";
  explicit CostumeServerTable(DatabaseManager& db) : ItemTable(db, tableName_, "LoadCostumeFail") {}

  // The sum of the equipped costume's option values of this stat.
  float GetCostumeAbility(StatusType type) const;
  // Tells the option screens, then writes the record; a failure is logged.
  void SyncCostumeData(const std::string& stringid);

  engine::Signal<> WhenCostumeOptionChanged;

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
