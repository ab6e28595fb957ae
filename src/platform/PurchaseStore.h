#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mageborn::platform {

// A product as the store lists it.
struct StoreProduct {
  std::string id;
  std::string title;
  long long priceWon = 0;
  bool nonConsumable = false;
  // The price as the store shows it ("1,200원"); set by the store.
  std::string localizedPrice;
};

// Proof of a payment, signed by the store. The device only forwards it; the server checks it.
struct StoreReceipt {
  std::string productId;
  std::string transactionId;
  std::string payload;    // the exact bytes the store signed
  std::string signature;  // hex
};

enum class PurchaseOutcome { Purchased, Cancelled, Failed, Pending };

// The phone's in-app purchase store. Every callback runs on the main thread.
class PurchaseStore {
 public:
  virtual ~PurchaseStore() = default;
  // `done` runs once the store is ready (or not), with the receipts of payments that were still
  // pending at the last run and have gone through since.
  virtual void Initialize(
      std::vector<StoreProduct> products,
      std::function<void(bool ready, const std::string& reason, std::vector<StoreReceipt> completedLater)> done) = 0;
  virtual bool IsReady() const = 0;
  // Null for a product the store does not sell.
  virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
  // Asks the player to pay; `account` is written into the receipt. `done` runs once, with the
  // receipt when the outcome is Purchased.
  virtual void Purchase(const std::string& productId, const std::string& account,
                        std::function<void(PurchaseOutcome, const StoreReceipt&, const std::string& reason)> done) = 0;
  virtual bool IsPaying() const = 0;
};

}  // namespace mageborn::platform
