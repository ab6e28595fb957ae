/*
 * Supplies the arithmetic for points, colours and rectangles, with scalar helpers in mathf. The
 * Lerp functions and the colour product do not clamp, so a t outside 0..1 extrapolates and
 * channels can leave their usual range. Lengths below 1e-6 are treated as zero wherever a vector
 * is divided by its own length.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small value types shared by every engine module. World space is y-up, in metres.
namespace mageborn::engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison per component; for computed values a tolerance is usually needed.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing; the other side must then be squared too.
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float len = Length();
    // A vector too short to have a usable direction becomes zero instead of being divided by
    // almost nothing.
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
    Vec2 d = to - from;
    float len = d.Length();
    // Landing on the target when it is within reach prevents overshoot. From (0, 0) to (3, 4) with
    // maxDelta 2 the length is 5, giving (1.2, 1.6). The second test guards the division when
    // maxDelta is negative.
    if (len <= maxDelta || len < 1e-6f) return to;
    return from + d / len * maxDelta;
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Straight (not premultiplied) colour, 0..1 per channel.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  // Works as a tint: white leaves the other colour unchanged, and alphas multiply as well.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 makes the top byte value exactly 1.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#rrggbb" or "#rrggbbaa" (leading '#' optional); false when the text is not a colour.
  static bool TryParseHex(const char* text, Color& out);
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border between two touching rects is in
  // both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;

  // The smallest rect holding every point; empty for none.
  static Rect Enclosing(const Vec2* points, size_t count);
};

namespace mathf {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float from, float to, float maxDelta) {
  // Within reach it returns the target itself, so repeated calls settle exactly. From 10 to 4 with
  // maxDelta 2.5 the results are 7.5, 5, then 4.
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude but never drops below 1e-6: about 0.001 for
  // values near 1000, and 1e-6 for values up to 1.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
}  // namespace mathf

}  // namespace mageborn::engine
