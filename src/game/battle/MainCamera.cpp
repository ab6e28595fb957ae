#include "game/battle/MainCamera.h"

#include <algorithm>

#include "engine/render/Camera2D.h"
#include "game/battle/hud/HudLayout.h"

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

float MainCamera::CoveredBottom() { return HudLayout::kPlayBottom / HudLayout::kCanvasHeight; }

void MainCamera::SetMapBounds(std::vector<engine::Vec2> polygon) {
  mapBounds_ = std::move(polygon);
  appliedSize_ = -1;
  ApplySafeArea();
}

// The zoom setting changes the view's size, and with it how far the covered band reaches.
void MainCamera::Update() {
  if (mainCamera == nullptr) return;
  if (mainCamera->orthographicSize != appliedSize_) ApplySafeArea();
  // The mage is placed as the map starts; the view opens on it rather than gliding over.
  if (!opened_) {
    opened_ = true;
    mainCamera->SnapToTarget();
  }
}

void MainCamera::ApplySafeArea() {
  if (mainCamera == nullptr) return;
  const float size = mainCamera->orthographicSize;
  appliedSize_ = size;
  const float covered = 2 * size * CoveredBottom();
  // The target's feet sit at the top of the covered band.
  mainCamera->followOffset.y = size - covered;
  if (mapBounds_.size() < 3) return;
  float lowest = mapBounds_.front().y;
  for (const engine::Vec2& p : mapBounds_) lowest = std::min(lowest, p.y);
  std::vector<engine::Vec2> bounds = mapBounds_;
  for (engine::Vec2& p : bounds) {
    if (p.y <= lowest + 0.01f) p.y -= covered;
  }
  mainCamera->SetConfiner(std::move(bounds));
}

}  // namespace mageborn
