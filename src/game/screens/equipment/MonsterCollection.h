#pragma once

#include <string>

#include "game/data/sheets/EnemyTableData.h"

namespace mageborn {

class DatabaseManager;
struct CollectionServerData;

// One monster's collection entry: souls from kills are absorbed into levels, or a level is
// bought with blue stones; each level adds the row's bonus to one stat.
class MonsterCollection {
 public:
  enum class Refusal { None, NoSouls, MaxLevel, NoStones, NoEntry };
  static constexpr const char* NoSoulsText = "영혼이 부족 합니다.";
  static constexpr const char* MaxLevelText = "이미 최고레벨 입니다.";
  static constexpr const char* NoStonesText = "재료가 부족합니다.";

  MonsterCollection(DatabaseManager& db, const EnemyTableData& row);

  const EnemyTableData& row() const { return row_; }
  CollectionServerData* entry() const;
  int Level() const;
  int Souls() const;
  bool AtMax() const { return Level() >= row_.collectionmaxlevel; }
  float Bonus() const;
  std::string BuyQuestion() const;
  static std::string Message(Refusal refusal);

  Refusal CheckAbsorb() const;
  Refusal Absorb();
  Refusal CheckBuy() const;
  // Checked again when called: the question may have stood open while stones or level changed.
  Refusal Buy();

 private:
  DatabaseManager& db_;
  const EnemyTableData& row_;
};

}  // namespace mageborn
