#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Camera2D;
class SpriteRenderer;
}  // namespace engine

// The map's backdrop, drawn with the current theme.
// It stays behind the camera's view, drifting a little as the camera moves, so the layers read
// as distant.
class MapThema : public engine::Component {
 public:
  static constexpr float parallax = 0.12f;

  MapThema(engine::SpriteRenderer& backGround, float mapCenterX) : backGround(&backGround), mapCenterX(mapCenterX) {}

  engine::SpriteRenderer* const backGround;
  const float mapCenterX;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Camera2D* camera_ = nullptr;
};

}  // namespace mageborn
