#include "game/battle/MainCameraController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera2D.h"

namespace mageborn {

void MainCameraController::Start() { ApplyView(engine().preferences().GetFloat(viewKey, defaultView)); }

// The settings screen writes the stored value; the camera follows it whenever it changes.
void MainCameraController::LateUpdate() {
  const float view = engine().preferences().GetFloat(viewKey, defaultView);
  if (view != applied_) ApplyView(view);
}

void MainCameraController::ApplyView(float view) {
  applied_ = view;
  if (virtualCamera == nullptr) return;
  virtualCamera->orthographicSize = std::max(leastSize, viewMin + (viewMax - viewMin) * std::clamp(view, 0.f, 1.f));
}

}  // namespace mageborn
