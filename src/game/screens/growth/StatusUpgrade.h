#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/client/BackendRequests.h"

namespace mageborn {

class DatabaseManager;
struct StatusSettingData;

// The upgrade rule of one stat row, checked then applied: what it costs, whether it can be
// bought, and the purchase itself (local values only; the save is separate and delayed). The
// stat screen and the balance run both buy through it.
class StatusUpgrade {
 public:
  enum class Where { Gold = 0, StatPoint = 1, Memory = 2 };
  enum class Refusal { None, MaxLevel, NoMemory, NoStatPoint, NoGold };
  static constexpr double SaveDelay = 1.0;

  StatusUpgrade(DatabaseManager& db, const StatusSettingData& row);

  const StatusSettingData& row() const { return row_; }
  Where where() const;
  int Level() const;
  bool IsMaxLevel() const;
  // The gold price of the next level. Nothing for a row that is not paid in gold, and nothing
  // for a price that does not come out as a finite positive number: such a row cannot be bought.
  std::optional<double> GoldPrice() const;
  Refusal Check() const;
  // The alarm text of a refusal; empty for None.
  static std::string_view Message(Refusal refusal);
  // Pays and raises the level by one when Check passes; returns the refusal otherwise.
  Refusal Upgrade();

  // The write that saves this row's level and what paid for it, with the values of now.
  std::vector<backend::requests::TransactionOp> SaveOperations() const;
  std::string SaveKey() const;
  // (Re)starts the delayed save of this row.
  void ScheduleSave() const;

 private:
  DatabaseManager& db_;
  const StatusSettingData& row_;
};

}  // namespace mageborn
