#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"

namespace mageborn {

struct CostumeData;

// One costume: "idx#hasCostume#ability,ids#lock,flags", e.g. 2#False#-1,-1,-1#0,0,0.
struct CostumeServerData {
  int idx = 0;
  engine::Observable<bool> hasCostume;
  std::deque<engine::Observable<int>> abilityIdx;  // ability row id per slot, -1 empty
  std::deque<engine::Observable<int>> lockIdx;     // 1 locked, 0 unlocked

  CostumeServerData(int idx_, bool has) : idx(idx_), hasCostume(has) {}

  std::string ConvertToString() const;
  // Unreadable pieces fall back to the sheet row's id and to empty, unlocked slots; a short
  // list is filled up to the row's slot count so every slot can be drawn.
  static std::shared_ptr<CostumeServerData> GetCostumeClass(std::string_view text, const CostumeData& row);
  static std::shared_ptr<CostumeServerData> GetDefaultCostumeClass(const CostumeData& row);
};

}  // namespace mageborn
