/*
 * Keeps one product's purchase count as an observable and converts it to and from the text of its
 * column.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// Purchases of one product since its last reset: "id,buyCount".
struct IAPServerData {
  int id = 0;
  engine::Observable<int> buyCount;

  IAPServerData(int id_, int count) : id(id_), buyCount(count) {}

  std::string ConvertToString() const { return PackedText::Join({id, buyCount.Value()}, ','); }
  static std::shared_ptr<IAPServerData> Parse(std::string_view text, int sheetIdx) {
    // Empty text with sheetIdx 7 gives {7, 0}, so this call also builds the default record.
    auto v = PackedText::ParseRecord(text, sheetIdx, 2);
    return std::make_shared<IAPServerData>(v[0], v[1]);
  }
};

}  // namespace mageborn
