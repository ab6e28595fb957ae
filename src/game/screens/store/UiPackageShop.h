#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Transform;
}
class UiIapItemCell;

// The shop's product tab: one cell per product of the purchase sheet, gems first, then the
// limited packages, then pets and costumes, each group in sheet order. Pass products are sold on
// the pass screen and left out here.
class UiPackageShop : public engine::Component {
 public:
  engine::Transform* cellParent = nullptr;
  std::vector<UiIapItemCell*> cells;

  // Fills `page` (a stretched node) with the product list.
  static UiPackageShop& Build(engine::Transform& page, float width, float height);

 protected:
  void Start() override;
};

}  // namespace mageborn
