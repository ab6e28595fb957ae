#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mageborn::engine {

// Just enough UTF-8 for text editing: a caret moves by whole characters, never into the middle
// of a Hangul syllable's three bytes. Decoding is the renderer's (engine/render/Utf8.h).
class Utf8Edit {
 public:
  // Byte offsets where each character starts, plus the end.
  static std::vector<size_t> Boundaries(std::string_view text);
  static size_t CharCount(std::string_view text);
  // Byte offset of the character at index (clamped to the end).
  static size_t OffsetOf(std::string_view text, size_t charIndex);
  static void Append(std::string& out, char32_t cp);
  // The text with broken sequences replaced, so stored names never carry broken bytes.
  static std::string Sanitize(std::string_view text);
};

}  // namespace mageborn::engine
