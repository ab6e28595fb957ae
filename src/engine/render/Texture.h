#pragma once

#include <cstdint>

namespace mageborn::engine {

// A loaded picture, as the renderer hands it out. Cheap to copy; the renderer owns the pixels and
// keeps them for its lifetime (textures are cached by path). id 0 means "no texture".
struct Texture {
  uint32_t id = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels

  explicit operator bool() const { return id != 0; }
  bool operator==(const Texture&) const = default;
};

}  // namespace mageborn::engine
