#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
}

// The map's floor, drawn with the theme's centre tile (repeated by its children named "bottom").
class BottomThema : public engine::Component {
 public:
  // bottom: the first floor tile.
  explicit BottomThema(engine::SpriteRenderer* bottom) : bottom(bottom) {}

  engine::SpriteRenderer* const bottom;

 protected:
  void Start() override;
};

}  // namespace mageborn
