/*
 * Converts ranking rows and packed player profiles into RankInfo values, and writes profiles and
 * scores back out as text. FromRows hands each row to FromRow, which reads the typed cells and
 * gives the NickName cell to ParseProfile, because that cell holds the whole profile and not just
 * a name. PackProfile writes the same field order that ParseProfile reads, so the two must change
 * together. Bad numbers become fallback values, so one odd field does not lose the row.
 */
#include "game/screens/social/RankInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "backend/client/JsonValue.h"
#include "game/framework/CommonString.h"
#include "game/framework/Utils.h"

namespace mageborn {

namespace {

int ParseIntOr(std::string_view text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number that fits an int; "12a", an empty text and an overflow all
  // give the fallback.
  if (ec != std::errc() || ptr != end || text.empty()) return fallback;
  return value;
}

// Typed cells carry numbers as text under "N"; a plain number is taken too.
double NumberCell(const backend::JsonValue& cell, double fallback) {
  if (cell.IsNumber()) return cell.AsDouble(fallback);
  const backend::JsonValue n = cell["N"];
  if (n.IsNumber()) return n.AsDouble(fallback);
  if (!n.IsString()) return fallback;
  const std::string text = n.AsString();
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // An empty text would otherwise pass as 0, since strtod stops where it started, which is also
  // the end. The finite test turns away "nan", "inf" and overflows such as "1e999".
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return fallback;
  return v;
}

std::string TextCell(const backend::JsonValue& cell) {
  if (cell.IsString()) return cell.AsString();
  return cell["S"].IsString() ? cell["S"].AsString() : std::string();
}

}  // namespace

std::string RankInfo::PackProfile(int costume, int pet, int weapon, int magicBook, double power,
                                  std::string_view nickname) {
  constexpr double kMax = std::numeric_limits<int>::max();
  // The clamp keeps the later cast to int in range: 1234.9 is written as 1234 and 5e12 as
  // 2147483647. Positive infinity gives the maximum, while NaN and negative infinity give 0.
  const double clamped = std::isfinite(power) ? std::clamp(std::trunc(power), -kMax, kMax) : (power > 0 ? kMax : 0);
  const std::string sep(CommonString::ChatSplitChar);
  // The nickname goes last because it may contain the separator itself; ParseProfile takes all
  // that remains as the name.
  return std::to_string(costume) + sep + std::to_string(pet) + sep + std::to_string(weapon) + sep +
         std::to_string(magicBook) + sep + std::to_string(static_cast<int>(clamped)) + sep + std::string(nickname);
}

void RankInfo::ParseProfile(std::string_view profile) {
  const std::string_view sep = CommonString::ChatSplitChar;
  int* fields[] = {&costumeIdx, &petIddx, &weaponIdx, &magicbookIdx, &fightPointIdx};
  std::string_view rest = profile;
  for (int* field : fields) {
    const size_t at = rest.find(sep);
    if (at == std::string_view::npos) {
      // Too few fields: what is there is still read, the rest stays unknown.
      *field = ParseIntOr(rest, -1);
      // Emptied so that the nickname below comes out empty and does not repeat the last number.
      rest = {};
      for (int* f = field + 1; f <= fields[4]; ++f) *f = -1;
      break;
    }
    *field = ParseIntOr(rest.substr(0, at), -1);
    rest = rest.substr(at + sep.size());
  }
  NickName = std::string(rest);
}

std::optional<RankInfo> RankInfo::FromRow(const backend::JsonValue& row, RankType type) {
  if (!row.IsObject() || !row.Has("rank")) return std::nullopt;
  RankInfo info;
  const double rank = NumberCell(row["rank"], -1);
  // The range is tested before the cast, as converting a double outside int is undefined. A
  // present but unreadable rank gives -1 and the row is kept.
  info.Rank = rank >= 1 && rank <= std::numeric_limits<int>::max() ? static_cast<int>(rank) : -1;
  double score = NumberCell(row["score"], 0);
  if (type == RankType::Level) score = std::trunc(score);
  constexpr double kMaxFloat = std::numeric_limits<float>::max();
  info.Score = static_cast<float>(std::clamp(score, -kMaxFloat, kMaxFloat));
  info.ParseProfile(TextCell(row["NickName"]));
  return info;
}

std::vector<RankInfo> RankInfo::FromRows(const backend::JsonValue& rows, RankType type) {
  std::vector<RankInfo> out;
  if (!rows.IsArray()) return out;
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    if (auto info = FromRow(rows[i], type)) out.push_back(std::move(*info));
  }
  return out;
}

std::string RankInfo::ScoreText(RankType type, float score) {
  // Whole-number texts of a score no player reaches stay defined.
  const long long whole = static_cast<long long>(std::clamp(static_cast<double>(score), -1e15, 1e15));
  switch (type) {
    case RankType::Level:
      return "Lv " + std::to_string(whole);
    case RankType::Infinity:
      return "지하 " + std::to_string(whole + 1) + "층";
    // Passes the original score, because whole has been limited to 1e15.
    default:
      return Utils::ConvertBigFloat(score);
  }
}

}  // namespace mageborn
