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
  engine::SpriteRenderer* backGround = nullptr;
  float parallax = 0.12f;
  float mapCenterX = 0.0f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Camera2D* camera_ = nullptr;
};

}  // namespace mageborn
