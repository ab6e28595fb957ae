#pragma once

#include "game/data/player/FlatTable.h"

namespace mageborn {

// "Growth": the experience gathered within the current level.
class GrowthTable : public FlatTable<float> {
 public:
  static constexpr const char* tableName_ = "Growth";
  static constexpr const char* Exp = "Exp";
  explicit GrowthTable(DatabaseManager& db)
      : FlatTable(db, "GrowthTable", tableName_, "LoadStatusFailed", {{Exp, 0.f}}) {}
};

}  // namespace mageborn
