/*
 * Splits, parses and joins the separator-joined text that player records are stored in. Unreadable
 * input comes back as nullopt or a fallback value instead of an exception.
 */
#include "game/data/player/PackedText.h"

#include <charconv>
#include <cmath>

namespace mageborn {

// The pieces are views into `text` and must not outlive it. Empty pieces are kept: ",0,1" gives
// "", "0" and "1", and empty text gives one empty piece.
std::vector<std::string_view> PackedText::Split(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> PackedText::ParseInt(std::string_view piece) {
  if (piece.empty()) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first character it cannot use, so the ptr test is what rejects "12a".
  if (ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
  return value;
}

std::vector<int> PackedText::ParseInts(std::string_view text, char separator, int fallback) {
  std::vector<int> out;
  // Without this, the single empty piece from Split would turn empty text into one fallback value.
  if (text.empty()) return out;
  for (std::string_view piece : Split(text, separator)) out.push_back(ParseInt(piece).value_or(fallback));
  return out;
}

std::vector<int> PackedText::ParseRecord(std::string_view text, int sheetIdx, size_t fields) {
  std::vector<int> v = ParseInts(text, ',', 0);
  v.resize(fields, 0);
  // The id is parsed again because a fallback 0 in v looks like a real 0: with sheetIdx 7, "x,2"
  // gives {7, 2} but "0,2" stays {0, 2}.
  if (fields > 0) v[0] = ParseInt(Split(text, ',').front()).value_or(sheetIdx);
  return v;
}

std::string PackedText::Join(const std::vector<int>& values, char separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += std::to_string(values[i]);
  }
  return out;
}

bool PackedText::HasRewardId(std::string_view list, int id) {
  for (std::string_view piece : Split(list, ',')) {
    // An unreadable piece is nullopt and equals no id, so the empty piece before a leading comma
    // does not match 0.
    if (ParseInt(piece) == id) return true;
  }
  return false;
}

std::string PackedText::AppendRewardId(const std::string& list, int id) { return list + "," + std::to_string(id); }

std::optional<double> PackedText::ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts "inf" and "nan", which isfinite then refuses.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace mageborn
