#pragma once

#include "game/screens/store/UiProductShelf.h"

namespace mageborn {

// The product tab's shelf of the pets and costumes sold for money (the categories above Limit).
class UiLimitShop : public UiProductShelf {
 public:
  using UiProductShelf::UiProductShelf;

 protected:
  bool Holds(int shopCategory) const override { return shopCategory > kLimit; }
};

}  // namespace mageborn
