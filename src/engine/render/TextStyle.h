#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace mageborn::engine {

enum class TextAlignH : uint8_t { Left, Center, Right };
enum class TextAlignV : uint8_t { Top, Middle, Bottom };

// How a text is set. Rich-text tags in the text (<color=#rrggbb[aa]>, <size=N>, <b>) override
// colour, size and weight per span when richText is on.
struct TextStyle {
  int size = 24;  // pixels of the output surface
  bool bold = false;
  // Its alpha fades the whole block (outline included) without setting the text again.
  Color color = Color::White();
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  // Wrap at word boundaries (and between Hangul/CJK characters) to the box width.
  bool wrap = false;
  bool richText = true;
  // Dark rim around the glyphs, in pixels; 0 for none.
  int outline = 0;
  Color outlineColor = Color::Black();
  float lineSpacing = 1.0f;  // multiple of the font's line height

  bool operator==(const TextStyle&) const = default;
};

// The measured block of a laid-out text.
struct TextMetrics {
  Vec2 size;  // pixels, outline included
  int lines = 0;
};

}  // namespace mageborn::engine
