#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextStyle.h"

namespace mageborn::engine {

class FontLibrary;

// A text broken into lines and placed, before any pixels exist. Positions are relative to the
// block's top-left, outline included.
struct TextBlock {
  struct Piece {
    size_t run;  // index into runs
    std::string text;
    float x = 0;
    float y = 0;  // top of the piece's own line box
    float width = 0;
  };
  std::vector<TextRun> runs;
  std::vector<Piece> pieces;
  int lines = 0;
  Vec2 size;
};

// Breaks at spaces and newlines (Korean and Latin words stay whole), between Chinese/Japanese
// characters, and inside a word only when it alone is wider than the line. With a scale the
// block is set for a surface that many times denser (sizes, outline and width all scaled), so
// text on an enlarged window stays sharp.
TextBlock LayoutText(std::string_view text, const TextStyle& style, float wrapWidth, FontLibrary& fonts,
                     float scale = 1.0f);

// The outline in pixels of a surface `scale` times denser.
inline int ScaledOutline(const TextStyle& style, float scale) {
  return style.outline <= 0 ? 0 : std::max(1, static_cast<int>(static_cast<float>(style.outline) * scale + 0.5f));
}

}  // namespace mageborn::engine
