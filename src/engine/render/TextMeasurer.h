/*
 * Keeps the size and line count that LayoutText finds for a text, style and wrap width, so asking
 * again costs a lookup instead of a layout.
 */
#pragma once

#include <string_view>

#include "engine/render/FontLibrary.h"
#include "engine/render/LruCache.h"
#include "engine/render/TextKey.h"
#include "engine/render/TextLayout.h"

namespace mageborn::engine {

// Remembers the measured size of texts, so layout code can ask every frame.
class TextMeasurer {
 public:
  explicit TextMeasurer(FontLibrary& fonts, size_t capacity = 2048) : fonts_(fonts), cache_(capacity) {}

  TextMetrics Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    TextKey key = MakeTextKey(text, style, wrapWidth);
    if (TextMetrics* m = cache_.Find(key)) return *m;
    // Lays out with the key's wrap width, not the argument, so the stored size belongs to the key
    // it is filed under.
    TextBlock block = LayoutText(text, style, key.wrapWidth, fonts_);
    return cache_.Insert(std::move(key), TextMetrics{block.size, block.lines});
  }

 private:
  FontLibrary& fonts_;
  LruCache<TextKey, TextMetrics, TextKeyHash> cache_;
};

}  // namespace mageborn::engine
