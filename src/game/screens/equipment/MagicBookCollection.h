#pragma once

#include <string>

#include "game/data/sheets/MagicBookData.h"

namespace mageborn {

class DatabaseManager;
struct MagicBookServerData;

// A magic book's collection: a spare copy at a time raises a lasting level that adds the row's
// bonus to one stat. The write follows two seconds after the last raise.
class MagicBookCollection {
 public:
  enum class Refusal { None, MaxLevel, NoCopies };
  static constexpr double syncDelay = 2.0;
  static constexpr const char* MaxLevelText = "최대레벨 입니다.";
  static constexpr const char* NoCopiesText = "마도서가 부족 합니다.";

  MagicBookCollection(DatabaseManager& db, const MagicBookData& row);

  MagicBookServerData* record() const;
  int Level() const;
  bool AtMax() const { return Level() >= row_.collectionabiltmaxlevel; }
  std::string LevelText() const;
  std::string AbilityDescription() const;
  Refusal LevelUp();
  std::string SaveKey() const { return "MagicBookCollect." + row_.stringid; }

 private:
  DatabaseManager& db_;
  const MagicBookData& row_;
};

}  // namespace mageborn
