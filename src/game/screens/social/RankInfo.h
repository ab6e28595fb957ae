#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn::backend {
class JsonValue;
}

namespace mageborn {

enum class RankType { Level = 0, Boss = 1, Infinity = 2, None = 3 };

// One ranking entry with the small profile packed beside its score. Other players' profiles are
// untrusted text: a field that is not a number reads as -1 and never breaks the row.
struct RankInfo {
  std::string NickName;
  int Rank = 0;
  float Score = 0;
  int costumeIdx = -1;
  int petIddx = -1;
  int weaponIdx = -1;
  int magicbookIdx = -1;
  int fightPointIdx = -1;

  // The profile text: costume, pet, weapon, magic book, power and nickname joined by the chat
  // separator. Power is clamped into an int before it is written.
  static std::string PackProfile(int costume, int pet, int weapon, int magicBook, double power,
                                 std::string_view nickname);
  // Fills the five numbers and the nickname; everything after the fifth separator is the
  // nickname, separators included.
  void ParseProfile(std::string_view profile);
  // A row of the service's typed format ({"rank":{"N":..},"score":{"N":..},"NickName":{"S":..}}).
  // None when the row has no rank.
  static std::optional<RankInfo> FromRow(const backend::JsonValue& row, RankType type);
  // All rows of a list answer, in order; rows without a rank are skipped.
  static std::vector<RankInfo> FromRows(const backend::JsonValue& rows, RankType type);

  // The score as the boards show it: "Lv 12", large-number damage, "지하 3층" (index + 1).
  static std::string ScoreText(RankType type, float score);
};

}  // namespace mageborn
