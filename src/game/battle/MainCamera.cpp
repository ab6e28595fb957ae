#include "game/battle/MainCamera.h"

#include <algorithm>

#include "engine/render/Camera2D.h"
#include "game/battle/MainCameraController.h"
#include "game/battle/hud/HudLayout.h"

namespace mageborn {

void MainCamera::Awake() { SingletonComponent<MainCamera>::Awake(); }

void MainCamera::SetRendering(bool on) {
  if (mainCamera == nullptr || mainCamera->enabled() == on) return;
  mainCamera->SetEnabled(on);
  if (on) mainCamera->SnapToTarget();
}

bool MainCamera::IsRendering() const { return mainCamera != nullptr && mainCamera->enabled(); }

float MainCamera::CoveredBottom() { return HudLayout::kPlayBottom / HudLayout::kCanvasHeight; }

float MainCamera::OpenBand() {
  float top = HudLayout::kCanvasHeight;
  for (const HudLayout::Slot& slot : HudLayout::Slots()) {
    if (slot.anchor.y == 1 && !slot.passive) top = std::min(top, HudLayout::RectOf(slot).y);
  }
  return (top - HudLayout::kPlayBottom) / HudLayout::kCanvasHeight;
}

void MainCamera::HoldArena(float floorY, float height) {
  arenaFloor_ = floorY;
  arenaHeight_ = height;
  const float least = height / (2 * OpenBand());
  // The zoom keeps to it when the setting changes later.
  if (auto* zoom = GetComponent<MainCameraController>()) zoom->leastSize = least;
  if (mainCamera != nullptr) mainCamera->orthographicSize = std::max(mainCamera->orthographicSize, least);
  appliedSize_ = -1;
  ApplySafeArea();
  if (mainCamera != nullptr) mainCamera->SnapToTarget();
}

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
  float left = mapBounds_.front().x;
  float right = left;
  for (const engine::Vec2& p : mapBounds_) {
    lowest = std::min(lowest, p.y);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  std::vector<engine::Vec2> bounds = mapBounds_;
  for (engine::Vec2& p : bounds) {
    if (p.y <= lowest + 0.01f) p.y -= covered;
    if (p.x <= left + 0.01f) p.x -= kSideMargin;
    if (p.x >= right - 0.01f) p.x += kSideMargin;
  }
  if (arenaHeight_ > 0) {
    // Bounds exactly as tall as the view: it can neither rise nor sink.
    for (engine::Vec2& p : bounds)
      p.y = p.y <= lowest + 0.01f ? arenaFloor_ - covered : arenaFloor_ - covered + 2 * size;
  }
  mainCamera->SetConfiner(std::move(bounds));
}

}  // namespace mageborn
