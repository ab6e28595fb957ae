#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/service/ReceiptVerifier.h"
#include "backend/service/ServiceConfig.h"

namespace mageborn::backend {

class Store;
struct AccountRecord;

// Purchases are paid for in the store and delivered here, never on the buyer's word: the
// receipt's signature, product, account and transaction are checked, the product's limit for
// its period too, and the goods, the purchase count and the receipt's record are written in one
// transaction. A transaction id is delivered once; the same buyer sending it again (an answer
// that was lost) is told so with what the delivery gave, and nothing is written twice.
class PurchaseDesk {
 public:
  PurchaseDesk(Store& store, const ServiceConfig& config);

  // POST /v1/purchases {"receipt":{"payload","signature"}}. Throws ApiError for a refusal.
  nlohmann::json Deliver(const AccountRecord& me, const nlohmann::json& body, std::int64_t now);
  // GET /v1/purchases/mine: deliveries per product id, all time.
  nlohmann::json Owned(const AccountRecord& me);

  // Where the period holding `now` began (ms), in the game's calendar.
  static std::int64_t PeriodStart(PurchasePeriod period, std::int64_t now, int dayOffsetMinutes);

 private:
  const ProductConfig* Product(const std::string& id) const;
  // The product's items as the buyer adds them, and each touched column's current value.
  nlohmann::json Answer(const ProductConfig& product, const std::string& transactionId,
                        const std::map<std::string, nlohmann::json>& rows) const;

  Store& store_;
  std::map<std::string, ProductConfig> products_;
  int dayOffsetMinutes_;
  std::unique_ptr<ReceiptVerifier> verifier_;  // null: no store key configured
};

}  // namespace mageborn::backend
