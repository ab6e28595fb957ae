/*
 * Holds one collection entry and turns it into comma text and back; both directions use the order
 * idx, level, amount.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// One monster-collection entry: "idx,level,amount" (souls held).
struct CollectionServerData {
  int idx = 0;
  engine::Observable<int> level;
  engine::Observable<int> amount;

  CollectionServerData(int idx_, int lv, int souls) : idx(idx_), level(lv), amount(souls) {}

  std::string ConvertToString() const { return PackedText::Join({idx, level.Value(), amount.Value()}, ','); }
  static std::shared_ptr<CollectionServerData> Parse(std::string_view text, int sheetIdx) {
    // The result is indexed up to 2 without a check, so three values are needed.
    auto v = PackedText::ParseRecord(text, sheetIdx, 3);
    return std::make_shared<CollectionServerData>(v[0], v[1], v[2]);
  }
};

}  // namespace mageborn
