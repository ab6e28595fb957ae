#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class Camera2D;
}

// The field camera's zoom, following the "view" setting (0 closest .. 1 widest).
class MainCameraController : public engine::Component {
 public:
  static constexpr const char* viewKey = "view";
  static constexpr float defaultView = 0.5f;
  const float viewMin = 4.5f;
  const float viewMax = 7.5f;
  // The view is never closer than this, whatever the setting (an arena that must be seen whole).
  float leastSize = 0.f;
  // The camera it zooms; null means the one on this object.
  explicit MainCameraController(engine::Camera2D& virtualCamera) : virtualCamera(&virtualCamera) {}

  engine::Camera2D* const virtualCamera;

  void ApplyView(float view);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float applied_ = -1.f;
};

}  // namespace mageborn
