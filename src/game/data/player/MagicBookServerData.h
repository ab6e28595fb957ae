/*
 * Holds one book's state as observables and packs it into five integers, read back by position.
 * ConvertToString, Parse and the constructor share one field order, so a new field belongs at the
 * end of all three.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// One owned magic book: "idx,hasItem,level,amount,collectLevel"; older rows lack collectLevel.
struct MagicBookServerData {
  int idx = 0;
  engine::Observable<int> hasItem;
  engine::Observable<int> level;
  engine::Observable<int> amount;
  engine::Observable<int> collectLevel;

  MagicBookServerData(int idx_, int has, int lv, int count, int collect)
      : idx(idx_), hasItem(has), level(lv), amount(count), collectLevel(collect) {}

  std::string ConvertToString() const {
    return PackedText::Join({idx, hasItem.Value(), level.Value(), amount.Value(), collectLevel.Value()}, ',');
  }
  static std::shared_ptr<MagicBookServerData> Parse(std::string_view text, int sheetIdx) {
    // Short text is padded with zeros: "3,1,10,4" reads as {3, 1, 10, 4, 0}, so a missing
    // collectLevel becomes 0.
    auto v = PackedText::ParseRecord(text, sheetIdx, 5);
    return std::make_shared<MagicBookServerData>(v[0], v[1], v[2], v[3], v[4]);
  }
};

}  // namespace mageborn
