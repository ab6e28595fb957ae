#include "game/battle/MainCamera.h"

#include "engine/render/Camera2D.h"

namespace mageborn {

void MainCamera::Awake() {
  SingletonComponent<MainCamera>::Awake();
  if (mainCamera == nullptr) mainCamera = GetComponent<engine::Camera2D>();
}

void MainCamera::SetRendering(bool on) {
  if (mainCamera == nullptr || mainCamera->enabled() == on) return;
  mainCamera->SetEnabled(on);
  if (on) mainCamera->SnapToTarget();
}

bool MainCamera::IsRendering() const { return mainCamera != nullptr && mainCamera->enabled(); }

}  // namespace mageborn
