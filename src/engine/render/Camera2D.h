#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class RenderSystem;

// An orthographic view of the y-up world. orthographicSize is half the view height in world
// units; the width follows the output's aspect. It can follow a target with smoothing and stay
// inside a confining rectangle or polygon.
class Camera2D : public Component {
 public:
  float orthographicSize = 5.0f;
  int priority = 0;  // the highest enabled camera draws the world
  // Exponential follow rate per second; 0 snaps to the target each frame.
  float followSmoothing = 8.0f;
  Vec2 followOffset;

  void Follow(GameObject* target) { target_ = target; }
  GameObject* followTarget() const { return target_.get(); }
  // Moves to the target (and confines) at once, e.g. after a teleport or a scene load.
  void SnapToTarget();

  void SetConfiner(Rect bounds);
  // A simple polygon (either winding); the view is kept inside it.
  void SetConfiner(std::vector<Vec2> polygon);
  void ClearConfiner() { confiner_.clear(); }
  bool hasConfiner() const { return !confiner_.empty(); }

  // Output surface the camera maps onto; the render module keeps it up to date.
  void SetViewportSize(Vec2 pixels) { viewport_ = pixels; }
  Vec2 viewportSize() const { return viewport_; }
  float pixelsPerUnit() const { return viewport_.y / (2.0f * orthographicSize); }
  Vec2 viewSize() const;  // world units
  Rect viewRect() const;  // world units
  Vec2 center() const;

  // Output pixels are y down with (0,0) at the top-left.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;

  // Where a view centred at `desired` ends up once kept inside the confiner.
  Vec2 Confine(Vec2 desired) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  friend class RenderSystem;
  Ref<GameObject> target_;
  std::vector<Vec2> confiner_;
  Vec2 viewport_{1280, 720};
  RenderSystem* system_ = nullptr;
};

}  // namespace mageborn::engine
