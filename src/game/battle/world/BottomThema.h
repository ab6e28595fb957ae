#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
}

// The map's floor, drawn with the theme's centre tile (repeated by its children named "bottom").
class BottomThema : public engine::Component {
 public:
  engine::SpriteRenderer* bottom = nullptr;

 protected:
  void Start() override;
};

}  // namespace mageborn
