/*
 * Gives the ranking tables the common row load without any local columns. The empty hooks let the
 * base class read or create the row and store its id, and each derived type only supplies a
 * back-end table name.
 */
#pragma once

#include "game/data/player/PlayerTable.h"

namespace mageborn {

// A ranking row: only its id matters here; the ranking submission writes its columns.
class RankTable : public PlayerTable {
 public:
  RankTable(DatabaseManager& db, const char* tableName) : PlayerTable(db, tableName, "LoadStatusFailed") {}

 protected:
  void ClearLocal() override {}
  // With nothing added, a new player's row is inserted without columns, which is enough to obtain
  // its id.
  void BuildNewRow(ColumnParams&) override {}
  // Zero missing columns makes the base load skip its update of an existing row.
  int ReadExistingRow(const backend::JsonValue&, ColumnParams&) override { return 0; }
};

class RankTable_Level : public RankTable {
 public:
  static constexpr const char* tableName_Level = "Rank_Level";
  explicit RankTable_Level(DatabaseManager& db) : RankTable(db, tableName_Level) {}
};

class RankTable_Boss0 : public RankTable {
 public:
  static constexpr const char* tableName_Level = "Rank_Boss_0";
  explicit RankTable_Boss0(DatabaseManager& db) : RankTable(db, tableName_Level) {}
};

class RankTable_InfinityTower : public RankTable {
 public:
  static constexpr const char* tableName_InfinityTower = "Rank_Infinity";
  explicit RankTable_InfinityTower(DatabaseManager& db) : RankTable(db, tableName_InfinityTower) {}
};

}  // namespace mageborn
