#pragma once

#include <string>
#include <vector>

#include "platform/PurchaseStore.h"

namespace mageborn::engine {
class Preferences;
}

namespace mageborn {

// Paid receipts the server has not confirmed yet, kept in the preferences from the moment the
// store issues them: a quit, a crash or a lost answer never loses a payment, and the server's
// once-per-transaction rule keeps the next try from paying twice.
struct PendingPurchase {
  platform::StoreReceipt receipt;
  // The run that first sent it: only that run's tables can lack what the server delivered.
  std::string run;
};

class PendingPurchases {
 public:
  static constexpr const char* PreferenceKey = "PendingPurchases";

  explicit PendingPurchases(engine::Preferences& preferences) : preferences_(preferences) {}

  // Unreadable entries are dropped with a log line rather than block the rest.
  std::vector<PendingPurchase> Load() const;
  // Both save the file at once.
  void Add(const platform::StoreReceipt& receipt, const std::string& run);
  void Remove(const std::string& transactionId);

 private:
  void Store(const std::vector<PendingPurchase>& pending);

  engine::Preferences& preferences_;
};

}  // namespace mageborn
