#pragma once

#include <string>

#include "engine/core/Math.h"

namespace mageborn::engine {

// A picture for world drawing: a texture by resource path, the part of it to show (texture
// pixels, y down; empty = all), how many texture pixels make one world unit, and the pivot
// (0..1, (0,0) = bottom-left of the picture) that sits on the object's position.
struct Sprite {
  std::string texture;
  Rect source;
  float pixelsPerUnit = 100.0f;
  Vec2 pivot{0.5f, 0.5f};
};

}  // namespace mageborn::engine
