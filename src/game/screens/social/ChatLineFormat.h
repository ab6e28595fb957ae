#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn {

// The text of a chat line as it travels: costume id, rank label and message, joined by the
// chat separator. What arrives was written by another client, so reading it trusts nothing.
class ChatLineFormat {
 public:
  enum class RankKind { Boss, Level, Infinity };
  struct RankEntry {
    RankKind kind;
    int rank;
  };

  static constexpr int messageLengthMax = 20;  // characters
  static constexpr const char* BeginnerLabel = "(초보자)";

  // The best of the player's rankings (Boss, Level, Infinity on a tie) as its label.
  static std::string RankLabel(const std::vector<RankEntry>& entries);
  static std::string RankLabel(RankKind kind, int rank);
  static std::string RankColor(int rank);
  static bool IsRankLabel(std::string_view label);

  // What the player typed, ready to send: separators and control characters out, cut to the
  // message length. Empty when nothing is left.
  static std::string CleanTyped(std::string_view typed);
  static std::string Outgoing(int costume, std::string_view rankLabel, std::string_view message);

  struct Received {
    int costume = 0;
    std::string rankLabel;
    std::string message;  // cut to the message length
  };
  // Null for a line that is not one the game sends: missing fields, a costume that is not a
  // number in range, a rank label not in its exact form.
  static std::optional<Received> Parse(std::string_view text, int costumeCount);

  // The chat row's text: the costume, the separator, the label and the line, with the sender's
  // nickname and message shown as written (no markup, no line breaks).
  static std::string Display(const Received& line, std::string_view nickname, bool mine);
  static std::string Literal(std::string_view text);

  // First `count` characters of a UTF-8 text.
  static std::string CutCharacters(std::string_view text, int count);
};

}  // namespace mageborn
