#include "engine/core/Math.h"

#include <cstring>

namespace mageborn::engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHex(const char* text, Color& out) {
  if (text == nullptr) return false;
  if (*text == '#') ++text;
  size_t len = std::strlen(text);
  if (len != 6 && len != 8) return false;
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < len / 2; ++i) {
    int hi = HexDigit(text[i * 2]);
    int lo = HexDigit(text[i * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

}  // namespace mageborn::engine
