/*
 * Builds the chat text a client sends, and takes apart and checks the text that comes in. On the
 * way out CleanTyped strips the player's words, RankLabel turns rankings into a coloured label,
 * and Outgoing joins both behind the costume id. On the way in Parse undoes Outgoing and has
 * IsRankLabel check the label, then Display turns the accepted parts into a row. No state is kept
 * between calls, so sender and reader agree only while both use the same separator and label
 * wording.
 */
#include "game/screens/social/ChatLineFormat.h"

#include <charconv>

#include "engine/render/RichText.h"
#include "game/framework/CommonString.h"

namespace mageborn {

namespace {

constexpr std::string_view kSeparator = CommonString::ChatSplitChar;
constexpr int kRankedMax = 9999;

const char* RankName(ChatLineFormat::RankKind kind) {
  switch (kind) {
    case ChatLineFormat::RankKind::Level:
      return "레벨";
    case ChatLineFormat::RankKind::Boss:
      return "보스전";
    case ChatLineFormat::RankKind::Infinity:
      return "지하던전";
  }
  return "";
}

// Length in bytes of the UTF-8 character starting at s[i] (1 for a broken byte).
size_t CharLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xEA, which starts '가', shifted right by four is 0xE, so three
  // bytes. A byte that fits no pattern counts as one, which keeps the callers' loops moving.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence that would run past the end counts as one byte, so callers do not step beyond the
  // text.
  if (i + n > s.size()) n = 1;
  return n;
}

}  // namespace

// Rank 99 still gets the first colour, 100 the second and 1000 the third. The tag is left open for
// RankLabel to close.
std::string ChatLineFormat::RankColor(int rank) {
  if (rank < 100) return "<color=#ff00ffff>";
  if (rank < 1000) return "<color=#ffff00ff>";
  return "<color=#ffffffff>";
}

// Level with rank 42 gives (레벨42위) inside a colour tag; 0 or 10000 gives the beginner label.
// IsRankLabel compares against this output, so new wording here also changes what is accepted from
// other clients.
std::string ChatLineFormat::RankLabel(RankKind kind, int rank) {
  if (rank < 1 || rank > kRankedMax) return BeginnerLabel;
  return RankColor(rank) + "(" + RankName(kind) + std::to_string(rank) + "위)</color>";
}

std::string ChatLineFormat::RankLabel(const std::vector<RankEntry>& entries) {
  const RankEntry* best = nullptr;
  // This order settles ties, because a later entry must be strictly lower to replace the best:
  // Boss 5 and Level 5 give the Boss label.
  for (RankKind kind : {RankKind::Boss, RankKind::Level, RankKind::Infinity}) {
    for (const RankEntry& e : entries) {
      if (e.kind != kind || e.rank < 1) continue;
      if (best == nullptr || e.rank < best->rank) best = &e;
    }
  }
  if (best == nullptr) return BeginnerLabel;
  return RankLabel(best->kind, best->rank);
}

bool ChatLineFormat::IsRankLabel(std::string_view label) {
  if (label == BeginnerLabel) return true;
  // Rebuild the label from the rank it names: only the exact form the game writes passes.
  for (RankKind kind : {RankKind::Level, RankKind::Boss, RankKind::Infinity}) {
    const std::string name = std::string("(") + RankName(kind);
    const size_t at = label.find(name);
    if (at == std::string_view::npos) continue;
    const char* digits = label.data() + at + name.size();
    const char* end = label.data() + label.size();
    int rank = 0;
    const auto parsed = std::from_chars(digits, end, rank);
    // The error test has to come first: when nothing follows the name, digits equals end and must
    // not be read.
    if (parsed.ec != std::errc{} || *digits == '0') continue;
    if (RankLabel(kind, rank) == label) return true;
  }
  return false;
}

// Steps by whole characters, so 20 Hangul syllables pass a limit of 20 although they take 60
// bytes.
std::string ChatLineFormat::CutCharacters(std::string_view text, int count) {
  size_t i = 0;
  for (int n = 0; i < text.size() && n < count; ++n) i += CharLength(text, i);
  return std::string(text.substr(0, i));
}

std::string ChatLineFormat::CleanTyped(std::string_view typed) {
  std::string out;
  for (size_t i = 0; i < typed.size();) {
    if (typed.substr(i).starts_with(kSeparator)) {
      i += kSeparator.size();
      continue;
    }
    const size_t n = CharLength(typed, i);
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    if (n == 1 && (c < 0x20 || c == 0x7F)) {
      ++i;
      continue;
    }
    out.append(typed.substr(i, n));
    i += n;
  }
  // Cutting after the removal means that dropped characters do not use up the limit.
  return CutCharacters(out, messageLengthMax);
}

std::string ChatLineFormat::Outgoing(int costume, std::string_view rankLabel, std::string_view message) {
  return std::to_string(costume) + std::string(kSeparator) + std::string(rankLabel) + std::string(kSeparator) +
         std::string(message);
}

// Splits at the first two separators; a further one stays in the message. With a costumeCount of 0
// every line is refused.
std::optional<ChatLineFormat::Received> ChatLineFormat::Parse(std::string_view text, int costumeCount) {
  const size_t first = text.find(kSeparator);
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = text.find(kSeparator, first + kSeparator.size());
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view head = text.substr(0, first);
  Received line;
  const auto parsed = std::from_chars(head.data(), head.data() + head.size(), line.costume);
  // The number must fill the whole head, so "3x" is refused and not read as 3.
  if (head.empty() || parsed.ec != std::errc{} || parsed.ptr != head.data() + head.size()) return std::nullopt;
  if (line.costume < 0 || line.costume >= costumeCount) return std::nullopt;
  line.rankLabel = std::string(text.substr(first + kSeparator.size(), second - first - kSeparator.size()));
  if (!IsRankLabel(line.rankLabel)) return std::nullopt;
  line.message = CutCharacters(text.substr(second + kSeparator.size()), messageLengthMax);
  return line;
}

// Line breaks become visible text, a backslash and a letter, before Escape runs over the whole
// result. The cast to unsigned matters where char is signed: UTF-8 bytes from 0x80 up would
// otherwise test as below 0x20 and turn into spaces.
std::string ChatLineFormat::Literal(std::string_view text) {
  std::string flat;
  for (char c : text) {
    if (c == '\n') {
      flat += "\\n";
    } else if (c == '\r') {
      flat += "\\r";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      flat += ' ';
    } else {
      flat += c;
    }
  }
  return engine::RichText::Escape(flat);
}

std::string ChatLineFormat::Display(const Received& line, std::string_view nickname, bool mine) {
  // The label goes in unescaped because its colour tag has to work as markup. That relies on line
  // coming from Parse, which accepts only labels in the game's own form.
  std::string out = std::to_string(line.costume) + std::string(kSeparator) + line.rankLabel;
  out += mine ? std::string(" 나:") : " " + Literal(nickname) + ":";
  return out + Literal(line.message);
}

}  // namespace mageborn
