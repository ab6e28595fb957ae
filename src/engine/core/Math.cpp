/*
 * Computes bounding rectangles and reads hex colours.
 */
#include "engine/core/Math.h"

#include <algorithm>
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

Rect Rect::Enclosing(const Vec2* points, size_t count) {
  if (count == 0) return {};
  // Starting from the first point rather than zero keeps the origin from being pulled into the
  // result.
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Color::TryParseHex(const char* text, Color& out) {
  if (text == nullptr) return false;
  if (*text == '#') ++text;
  size_t len = std::strlen(text);
  if (len != 6 && len != 8) return false;
  // Alpha is preset to 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < len / 2; ++i) {
    int hi = HexDigit(text[i * 2]);
    int lo = HexDigit(text[i * 2 + 1]);
    if (hi < 0 || lo < 0) return false;
    // For "ff8000" the pairs give 255, 128 and 0.
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  // Written only once all digits have passed, so a failed parse leaves the caller's colour
  // unchanged.
  out = Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

}  // namespace mageborn::engine
