#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/service/ServiceConfig.h"
#include "game/data/sheets/InAppPurchaseData.h"
#include "game/data/sheets/LevelPassData.h"
#include "game/data/sheets/Sheet.h"

namespace mageborn {

// What the server delivers for each product of the purchase sheet, in the service's terms: the
// goods and items it adds to the buyer's rows, the purchase count it raises, and the product's
// limit per period. Built from the same sheets the game ships, by the embedded back-end and by
// mageborn-server alike.
class PurchaseCatalog {
 public:
  static std::vector<backend::ProductConfig> Build(const Sheet<InAppPurchaseData>& products,
                                                   const Sheet<LevelPassData>& levelPass);
  // Nullopt for a product the server could not deliver (a reward kind it has no row for, or
  // reward lists that do not pair up); such a product is never sold.
  static std::optional<backend::ProductConfig> Product(const InAppPurchaseData& row, bool levelPassProduct);
  static bool IsLevelPassProduct(const Sheet<LevelPassData>& levelPass, const std::string& productId);
};

}  // namespace mageborn
