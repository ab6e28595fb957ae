/*
 * Ties purchase counts to the in-app purchase sheet: one column per product, the number of
 * purchases each limit allows, and the clearing of counts when a period ends. A reset changes the
 * local records first and returns the update for the caller to send.
 */
#include "game/data/player/IAPServerTable.h"

#include <limits>

#include "game/data/sheets/TableManager.h"

namespace mageborn {

std::vector<IAPServerTable::ExpectedColumn> IAPServerTable::ExpectedColumns() const {
  std::vector<ExpectedColumn> out;
  for (const auto& row : TableManager::Instance().InAppPurchase().dataArray) {
    // Captured by value, because the lambdas run after this iteration has ended.
    const int id = row.id;
    out.push_back({row.productid, [id](bool) { return IAPServerData::Parse("", id); },
                   [id](std::string_view text) { return IAPServerData::Parse(text, id); }});
  }
  return out;
}

int IAPServerTable::MaxBuyCount(BuyType type) {
  switch (type) {
    case BuyType::NoLimit:
      return std::numeric_limits<int>::max();
    case BuyType::DayOfOne:
    case BuyType::MonthOfOne:
    case BuyType::AllTimeOne:
      return 1;
    case BuyType::WeekOfTwo:
      return 2;
    case BuyType::MonthOfFive:
    case BuyType::WeekOfFive:
    case BuyType::DayOfFive:
      return 5;
  }
  // A limit with no case above allows no purchases.
  return 0;
}

bool IAPServerTable::ResetsOn(BuyType type, bool weekChanged, bool monthChanged) {
  switch (type) {
    case BuyType::DayOfOne:
    case BuyType::DayOfFive:
      // Daily limits ignore both flags, so a reset must be run only when the day has changed.
      return true;
    case BuyType::WeekOfTwo:
    case BuyType::WeekOfFive:
      return weekChanged;
    case BuyType::MonthOfOne:
    case BuyType::MonthOfFive:
      return monthChanged;
    default:
      // NoLimit and AllTimeOne end here, so a reset leaves their counts alone.
      return false;
  }
}

std::optional<backend::requests::TransactionOp> IAPServerTable::ResetBuyCounts(bool weekChanged, bool monthChanged) {
  std::vector<std::string> reset;
  for (const auto& row : TableManager::Instance().InAppPurchase().dataArray) {
    if (!ResetsOn(static_cast<BuyType>(row.buytype), weekChanged, monthChanged)) continue;
    IAPServerData* r = Find(row.productid);
    if (r == nullptr) continue;
    // The local count drops at once; the stored one changes only when the returned operation is
    // sent.
    r->buyCount.Set(0);
    reset.push_back(row.productid);
  }
  if (reset.empty()) return std::nullopt;
  return Operation(reset);
}

}  // namespace mageborn
