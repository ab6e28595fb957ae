#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class SpriteRenderer;
}

// A platform or stair drawn with the theme's end caps and centre tile; the centre repeats over
// the piece's width (extra copies are children named "center").
class StairThema : public engine::Component {
 public:
  engine::SpriteRenderer* left = nullptr;
  engine::SpriteRenderer* center = nullptr;
  engine::SpriteRenderer* right = nullptr;

 protected:
  void Start() override;
};

}  // namespace mageborn
