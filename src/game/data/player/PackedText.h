#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn {

// The packed per-item formats: decimal integers joined by one separator, no spaces.
class PackedText {
 public:
  static std::vector<std::string_view> Split(std::string_view text, char separator);
  // One decimal integer; nothing for an empty, partly numeric or out-of-range piece.
  static std::optional<int> ParseInt(std::string_view piece);
  // Every piece as an integer; a malformed piece gives `fallback`.
  static std::vector<int> ParseInts(std::string_view text, char separator, int fallback);
  // A packed record of `fields` integers led by its id. Missing or unreadable pieces read as 0
  // (older rows may lack trailing fields); an unreadable id falls back to `sheetIdx`.
  static std::vector<int> ParseRecord(std::string_view text, int sheetIdx, size_t fields);
  static std::string Join(const std::vector<int>& values, char separator);

  // Received-reward lists: ",0,1,5". An id counts when it is one of the comma pieces.
  static bool HasRewardId(std::string_view list, int id);
  static std::string AppendRewardId(const std::string& list, int id);

  // Number columns travel as text ("12", "0.5", "1e+20").
  static std::optional<double> ParseNumber(std::string_view text);
};

}  // namespace mageborn
