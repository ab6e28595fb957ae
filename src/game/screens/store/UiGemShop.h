#pragma once

#include "game/screens/store/UiProductShelf.h"

namespace mageborn {

// The product tab's shelf of the mana-stone products (category Gem).
class UiGemShop : public UiProductShelf {
 public:
  using UiProductShelf::UiProductShelf;

 protected:
  bool Holds(int shopCategory) const override { return shopCategory == kGem; }
};

}  // namespace mageborn
