/*
 * Holds one boss's saved progress and turns it into comma text and back; both directions use the
 * order idx, clear, artifactLevel.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/Observable.h"
#include "game/data/player/PackedText.h"

namespace mageborn {

// One boss: "idx,clear,artifactLevel".
struct BossServerData {
  int idx = 0;
  engine::Observable<int> clear;
  engine::Observable<int> artifactLevel;

  BossServerData(int idx_, int cleared, int artifact) : idx(idx_), clear(cleared), artifactLevel(artifact) {}

  std::string ConvertToString() const { return PackedText::Join({idx, clear.Value(), artifactLevel.Value()}, ','); }
  static std::shared_ptr<BossServerData> Parse(std::string_view text, int sheetIdx) {
    // v is read at 0 to 2 without a size check, so three values are needed.
    auto v = PackedText::ParseRecord(text, sheetIdx, 3);
    return std::make_shared<BossServerData>(v[0], v[1], v[2]);
  }
};

}  // namespace mageborn
