/*
 * Fills one scrolling list with buy cells for the purchase rows, walking the sheet three times so
 * that category 0 comes first, then 1, then the higher ones, with sheet order kept inside each
 * group. Build makes the list and hands over its content as the parent for the cells that Start
 * creates.
 */
#include "game/screens/store/UiPackageShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStyle.h"
#include "game/data/sheets/PurchaseCatalog.h"
#include "game/data/sheets/TableManager.h"
#include "game/screens/store/UiIapItemCell.h"

namespace mageborn {

void UiPackageShop::Start() {
  // Cells that already exist end the start here, so a repeated call adds no duplicates.
  if (cellParent == nullptr || !TableManager::IsInstance() || !cells.empty()) return;
  const TableManager& tables = TableManager::Instance();
  constexpr int kGem = 0, kLimit = 1;
  auto add = [&](auto keep) {
    for (const InAppPurchaseData& row : tables.InAppPurchase().dataArray) {
      if (!keep(row.shopcategory) || PurchaseCatalog::IsLevelPassProduct(tables.LevelPass(), row.productid)) continue;
      UiIapItemCell& cell = UiIapItemCell::Build(*cellParent);
      cell.Initialize(row);
      cells.push_back(&cell);
    }
  };
  add([](int c) { return c == kGem; });
  add([](int c) { return c == kLimit; });
  add([](int c) { return c > kLimit; });
}

UiPackageShop& UiPackageShop::Build(engine::Transform& page, float width, float height) {
  using engine::UiStyle;
  auto& shop = page.gameObject().AddComponent<UiPackageShop>();
  engine::ScrollRect& list = UiStyle::ScrollList(page, "ProductList", {width, height}, 8);
  UiStyle::RectOf(list.gameObject()).Place({0, 1}, {0, 0}, {width, height});
  shop.cellParent = &list.content->gameObject().transform();
  return shop;
}

}  // namespace mageborn
