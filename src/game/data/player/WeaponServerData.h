/*
 * Holds one weapon's state and converts it to and from packed text; the order of the fields must
 * stay the same in both directions.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// One owned weapon: "idx,hasItem,level,amount".
struct WeaponServerData {
  int idx = 0;
  engine::Observable<int> hasItem;
  engine::Observable<int> level;
  engine::Observable<int> amount;

  WeaponServerData(int idx_, int has, int lv, int count) : idx(idx_), hasItem(has), level(lv), amount(count) {}

  std::string ConvertToString() const {
    // Weapon 3, owned, at level 5 with amount 2 becomes "3,1,5,2".
    return PackedText::Join({idx, hasItem.Value(), level.Value(), amount.Value()}, ',');
  }
  static std::shared_ptr<WeaponServerData> Parse(std::string_view text, int sheetIdx) {
    // The 4 is the field count and must grow with any field added to Join.
    auto v = PackedText::ParseRecord(text, sheetIdx, 4);
    return std::make_shared<WeaponServerData>(v[0], v[1], v[2], v[3]);
  }
};

}  // namespace mageborn
