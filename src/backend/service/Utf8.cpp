/*
 * Decodes UTF-8 strictly and builds the text checks on that. CleanId and CleanText both go through
 * Check, which decodes everything first and then refuses control characters their predicate does
 * not allow. Empty text passes.
 */
#include "backend/service/Utf8.h"

namespace mageborn::backend::utf8 {
namespace {

bool Control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

template <typename Allowed>
bool Check(std::string_view text, Allowed allowed) {
  std::vector<char32_t> cps;
  if (!Decode(text, &cps)) return false;
  for (char32_t c : cps) {
    if (Control(c) && !allowed(c)) return false;
  }
  return true;
}

}  // namespace

bool Decode(std::string_view s, std::vector<char32_t>* out) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra;
    char32_t cp, min;
    if (c < 0x80) {
      extra = 0, cp = c, min = 0;
    } else if ((c >> 5) == 0x6) {
      extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c >> 4) == 0xE) {
      extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c >> 3) == 0x1E) {
      extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // Keeps s[i + k] inside the text: a lead byte needing 2 more with only 2 bytes left, itself
    // included, is refused.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 0x2) return false;
      cp = (cp << 6) | (n & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // Code points decoded before a broken sequence stay in out.
    if (out) out->push_back(cp);
    i += extra + 1;
  }
  return true;
}

bool CleanId(std::string_view text) {
  return Check(text, [](char32_t) { return false; });
}

bool CleanText(std::string_view text) {
  return Check(text, [](char32_t c) { return c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace mageborn::backend::utf8
