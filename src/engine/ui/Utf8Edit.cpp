/*
 * Walks and encodes UTF-8 text for editing. Character counts and offsets both come from the list
 * Boundaries builds by decoding the whole string, and Sanitize decodes each character and encodes
 * it again through Append. No state is kept between calls.
 */
#include "engine/ui/Utf8Edit.h"

#include "engine/render/Utf8.h"

namespace mageborn::engine {

// Expects a valid code point. U+AC00 takes the three-byte branch and becomes EA B0 80.
void Utf8Edit::Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The end offset is always added, so "aé" gives 0, 1, 3 and empty text gives just 0. CharCount's
// subtraction therefore can't go below zero.
std::vector<size_t> Utf8Edit::Boundaries(std::string_view text) {
  std::vector<size_t> out;
  size_t i = 0;
  while (i < text.size()) {
    out.push_back(i);
    utf8::Next(text, i);
  }
  out.push_back(text.size());
  return out;
}

size_t Utf8Edit::CharCount(std::string_view text) { return Boundaries(text).size() - 1; }

size_t Utf8Edit::OffsetOf(std::string_view text, size_t charIndex) {
  const auto b = Boundaries(text);
  return charIndex < b.size() ? b[charIndex] : text.size();
}

std::string Utf8Edit::Sanitize(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) Append(out, utf8::Next(text, i));
  return out;
}

}  // namespace mageborn::engine
