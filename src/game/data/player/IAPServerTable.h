#pragma once

#include <optional>

#include "game/data/player/IAPServerData.h"
#include "game/data/player/ItemTable.h"
#include "game/framework/GameTypes.h"

namespace mageborn {

// "IAPHistory": purchases per product (named by its productid) since its last reset. Written by
// the purchase flows' transactions and by the daily reset.
class IAPServerTable : public ItemTable<IAPServerData> {
 public:
  static constexpr const char* tableName_ = "IAPHistory";
  explicit IAPServerTable(DatabaseManager& db) : ItemTable(db, tableName_, "IAPServerTable") {}

  // How many purchases a limit allows (NoLimit: the largest int).
  static int MaxBuyCount(BuyType type);
  // Whether the day, week or month change clears this limit's count.
  static bool ResetsOn(BuyType type, bool weekChanged, bool monthChanged);
  // Clears the counts that this reset covers, in sheet order; the update writing them, if any.
  std::optional<backend::requests::TransactionOp> ResetBuyCounts(bool weekChanged, bool monthChanged);

 protected:
  std::vector<ExpectedColumn> ExpectedColumns() const override;
};

}  // namespace mageborn
