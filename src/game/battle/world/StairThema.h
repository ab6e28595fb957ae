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
  // center: the first centre tile, none on a piece too narrow for one.
  StairThema(engine::SpriteRenderer& left, engine::SpriteRenderer* center, engine::SpriteRenderer& right)
      : left(&left), center(center), right(&right) {}

  engine::SpriteRenderer* const left;
  engine::SpriteRenderer* const center;
  engine::SpriteRenderer* const right;

 protected:
  void Start() override;
};

}  // namespace mageborn
