/*
 * Creates a shelf's buy cells once, when it starts: each purchase row whose category the subclass
 * accepts through Holds becomes a filled cell under the shared parent, unless the row is a level
 * pass product.
 */
#include "game/screens/store/UiProductShelf.h"

#include "engine/core/GameObject.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/store/UiIapItemCell.h"

namespace mageborn {

void UiProductShelf::Start() {
  if (!TableManager::IsInstance() || !cells.empty()) return;
  const TableManager& tables = TableManager::Instance();
  for (const InAppPurchaseData& row : tables.InAppPurchase().dataArray) {
    if (!Holds(row.shopcategory) || PurchaseCatalog::IsLevelPassProduct(tables.LevelPass(), row.productid)) continue;
    UiIapItemCell& cell = UiIapItemCell::Build(cellParent);
    cell.Initialize(row);
    cells.push_back(&cell);
  }
}

}  // namespace mageborn
