/*
 * Holds one pet's state as observables and packs it into four integers. Stored text is read back
 * by position, so ConvertToString and Parse must keep the same field order.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// One pet: "idx,hasItem,level,remainSec" (seconds left on a rented pet).
struct PetServerData {
  int idx = 0;
  engine::Observable<int> hasItem;
  engine::Observable<int> level;
  engine::Observable<int> remainSec;

  PetServerData(int idx_, int has, int lv, int remain) : idx(idx_), hasItem(has), level(lv), remainSec(remain) {}

  std::string ConvertToString() const {
    return PackedText::Join({idx, hasItem.Value(), level.Value(), remainSec.Value()}, ',');
  }
  static std::shared_ptr<PetServerData> Parse(std::string_view text, int sheetIdx) {
    // Empty text with sheetIdx 4 gives {4, 0, 0, 0}, an unowned pet, which serves as the default
    // record.
    auto v = PackedText::ParseRecord(text, sheetIdx, 4);
    return std::make_shared<PetServerData>(v[0], v[1], v[2], v[3]);
  }
};

}  // namespace mageborn
