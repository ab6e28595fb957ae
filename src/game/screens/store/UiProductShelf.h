#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Transform;
}
class UiIapItemCell;

// One group of the shop's product cells: a cell per purchase-sheet row of the shelf's categories,
// in sheet order, made when the shelf starts. The shelves of one list share its content and start
// in the order they were added, so the groups follow one another. Pass products are sold on the
// pass screen and left out.
class UiProductShelf : public engine::Component {
 public:
  explicit UiProductShelf(engine::Transform& cellParent) : cellParent(cellParent) {}

  std::vector<UiIapItemCell*> cells;

 protected:
  void Start() override;
  virtual bool Holds(int shopCategory) const = 0;

  // Sheet column `shopcategory`.
  static constexpr int kGem = 0, kLimit = 1;

 private:
  engine::Transform& cellParent;
};

}  // namespace mageborn
