#pragma once

#include "game/screens/store/UiProductShelf.h"

namespace mageborn {

// The product tab's shelf of the limited packages (category Limit).
class UiPackageShop : public UiProductShelf {
 public:
  using UiProductShelf::UiProductShelf;

 protected:
  bool Holds(int shopCategory) const override { return shopCategory == kLimit; }
};

}  // namespace mageborn
