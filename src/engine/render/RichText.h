#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mageborn::engine {

// A stretch of text with one look.
struct TextRun {
  std::string text;
  int size = 24;
  bool bold = false;
  Color color = Color::White();
  bool operator==(const TextRun&) const = default;
};

// Splits a text with <color=#rrggbb[aa]>, <size=N> and <b> tags (nested, each closed by its own
// </color>, </size>, </b>) into runs. Anything that is not a well-formed known tag, including a
// bad colour or a stray closing tag, stays in the text as written. <lt> is a literal '<', so a
// text from outside can be shown as written inside markup of our own (Escape).
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, int baseSize, bool baseBold, Color baseColor);
  // The text with every '<' written as <lt>: parsed, it shows exactly as given.
  static std::string Escape(std::string_view text);
  // The same text with no tags interpreted, as one run.
  static std::vector<TextRun> Plain(std::string_view text, int size, bool bold, Color color);
};

}  // namespace mageborn::engine
