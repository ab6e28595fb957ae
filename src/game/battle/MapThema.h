#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
}

// The map's backdrop, drawn with the current theme.
class MapThema : public engine::Component {
 public:
  engine::SpriteRenderer* backGround = nullptr;

 protected:
  void Start() override;
};

}  // namespace mageborn
