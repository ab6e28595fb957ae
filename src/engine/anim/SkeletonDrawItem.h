#pragma once

#include <array>
#include <string>

#include "engine/anim/Affine2.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

// One image to draw for a posed skeleton, back to front by `drawOrder`.
struct SkeletonDrawItem {
  std::string image;  // image name as given in the skeleton data, e.g. "mage/head"
  std::string slot;
  // Maps the image's unit square (u right, v up, (0,0) = bottom-left of the picture) to world
  // space. Texture row 0 is the picture's top, so texture (s, t) = (u, 1 - v).
  Affine2 world;
  // The same placement decomposed for sprite-style drawing: where the pivot lands, the world
  // rotation in degrees, the world size (negative when mirrored) and the pivot within the image.
  Vec2 position;
  float rotation = 0;
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  int drawOrder = 0;

  // World corners: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> Corners() const {
    return {world.Apply({0, 0}), world.Apply({1, 0}), world.Apply({1, 1}), world.Apply({0, 1})};
  }
};

}  // namespace mageborn::engine
