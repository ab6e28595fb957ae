/*
 * Prices, checks and carries out one level of one stat row, paid in gold, stat points or memory
 * depending on the row. Upgrade runs Check first, then takes the payment and raises the level in
 * the local tables. It does not save: the caller follows a successful purchase with ScheduleSave,
 * which builds the write from the table values at the time it is sent.
 */
#include "game/screens/growth/StatusUpgrade.h"

#include <cmath>
#include <limits>

#include "game/data/player/DatabaseManager.h"
#include "game/data/sheets/StatusSettingData.h"

namespace mageborn {

StatusUpgrade::StatusUpgrade(DatabaseManager& db, const StatusSettingData& row) : db_(db), row_(row) {}

// The number is cast unchecked. A value outside the enum matches no case in Check and ends there
// as a refusal, so such a row cannot be bought.
StatusUpgrade::Where StatusUpgrade::where() const { return static_cast<Where>(row_.statuswhere); }

int StatusUpgrade::Level() const { return db_.statusTable.Value(row_.key); }

bool StatusUpgrade::IsMaxLevel() const { return Level() >= row_.maxlv; }

std::optional<double> StatusUpgrade::GoldPrice() const {
  if (where() != Where::Gold) return std::nullopt;
  const double price = db_.statusTable.GetStatusUpgradePrice(row_.key, Level());
  // -1 (no gold price for this key) must not read as "costs less than you have", and a price
  // past the float range the gold is kept in can never be paid.
  if (!std::isfinite(price) || price <= 0 || price > std::numeric_limits<float>::max()) return std::nullopt;
  return price;
}

StatusUpgrade::Refusal StatusUpgrade::Check() const {
  if (IsMaxLevel()) return Refusal::MaxLevel;
  const StatusTable& status = db_.statusTable;
  switch (where()) {
    case Where::Memory:
      return status.Value(StatusTable::Memory) > 0 ? Refusal::None : Refusal::NoMemory;
    case Where::StatPoint:
      return status.Value(StatusTable::StatPoint) > 0 ? Refusal::None : Refusal::NoStatPoint;
    case Where::Gold: {
      const std::optional<double> price = GoldPrice();
      const double gold = db_.goodsTable.Value(GoodsTable::Gold);
      // A missing price is refused before it is read, and gold exactly equal to the price is
      // enough.
      return price && gold >= *price ? Refusal::None : Refusal::NoGold;
    }
  }
  return Refusal::NoGold;
}

std::string_view StatusUpgrade::Message(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::MaxLevel:
      return "최고레벨 입니다.";
    case Refusal::NoMemory:
      return "기억의 조각이 부족합니다.";
    case Refusal::NoStatPoint:
      return "스텟포인트가 부족합니다.";
    case Refusal::NoGold:
      return "골드가 부족합니다.";
  }
  return "";
}

StatusUpgrade::Refusal StatusUpgrade::Upgrade() {
  const Refusal refusal = Check();
  if (refusal != Refusal::None) return refusal;
  // Counted only once Check has passed, so refused attempts do not advance the mission.
  db_.UpdateDailyMission(DailyMissionKey::AbilUpgrade, 1);
  StatusTable& status = db_.statusTable;
  switch (where()) {
    case Where::Memory:
      status.SetLocal(StatusTable::Memory, status.Value(StatusTable::Memory) - 1);
      break;
    case Where::StatPoint:
      status.SetLocal(StatusTable::StatPoint, status.Value(StatusTable::StatPoint) - 1);
      break;
    case Where::Gold: {
      const double gold = db_.goodsTable.Value(GoodsTable::Gold);
      // The price depends on the current level, so it must be read before the level goes up. Check
      // has already found that a price exists. The subtraction is done in double and narrowed to
      // float only for storing.
      db_.goodsTable.SetLocal(GoodsTable::Gold, static_cast<float>(gold - *GoldPrice()));
      break;
    }
  }
  // Raised last: doing it before the gold payment would charge the price of the following level.
  status.SetLocal(row_.key, Level() + 1);
  return Refusal::None;
}

std::vector<backend::requests::TransactionOp> StatusUpgrade::SaveOperations() const {
  // The level and the currency that paid for it go into the same list of operations, so neither is
  // left out of the write.
  std::vector<std::string> columns = {row_.key};
  if (where() == Where::StatPoint) columns.push_back(StatusTable::StatPoint);
  if (where() == Where::Memory) columns.push_back(StatusTable::Memory);
  std::vector<backend::requests::TransactionOp> ops = {db_.statusTable.Operation(columns)};
  if (where() == Where::Gold) ops.push_back(db_.goodsTable.Operation({GoodsTable::Gold}));
  return ops;
}

// The key holds the row's own key, so repeated purchases of one stat share a pending save while
// other stats keep theirs.
std::string StatusUpgrade::SaveKey() const { return "Status." + row_.key; }

// The copy still refers to the database manager and the table row, so both must outlive the
// pending write.
void StatusUpgrade::ScheduleSave() const {
  // A copy: the write may outlive the screen that scheduled it.
  db_.ScheduleTransaction(SaveKey(), SaveDelay, [self = *this] { return self.SaveOperations(); });
}

}  // namespace mageborn
