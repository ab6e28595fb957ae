#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/TextStyle.h"

namespace mageborn::engine {

// What makes two set texts the same picture.
struct TextKey {
  std::string text;
  TextStyle style;
  float wrapWidth = 0;
  float rasterScale = 1.0f;  // pixels of the window per output pixel when it was set
  bool operator==(const TextKey&) const = default;
};

// The style colour's alpha fades the whole block at draw time, so it is not part of the key:
// a fading label is set once.
inline TextKey MakeTextKey(std::string_view text, const TextStyle& style, float boxWidth) {
  TextKey key{std::string(text), style, style.wrap ? boxWidth : 0.0f};
  key.style.color.a = 1.0f;
  return key;
}

struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    const TextStyle& s = k.style;
    mix(std::hash<int>{}(s.size));
    mix(std::hash<float>{}(s.color.r) ^ (std::hash<float>{}(s.color.g) << 1) ^ (std::hash<float>{}(s.color.b) << 2) ^
        (std::hash<float>{}(s.color.a) << 3));
    mix(static_cast<size_t>(s.bold) | static_cast<size_t>(s.wrap) << 1 | static_cast<size_t>(s.richText) << 2 |
        static_cast<size_t>(s.alignH) << 3 | static_cast<size_t>(s.alignV) << 5);
    mix(std::hash<int>{}(s.outline));
    mix(std::hash<float>{}(k.wrapWidth));
    mix(std::hash<float>{}(k.rasterScale));
    return h;
  }
};

}  // namespace mageborn::engine
