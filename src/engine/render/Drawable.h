#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class Camera2D;
class Renderer;
class RenderSystem;

// A component drawn in world space by the scene's RenderSystem: lower sortingOrder first, then
// lower transform depth, then the order of enabling.
class Drawable : public Component {
 public:
  int sortingOrder = 0;

  // Draws in output pixels through the camera.
  virtual void Draw(Renderer& renderer, const Camera2D& camera) = 0;
  // World-space box for culling; false when unknown (always drawn).
  virtual bool WorldBounds(Rect& /*out*/) const { return false; }
  // Loads what Draw will need (pictures, fonts) ahead of time, e.g. while a map loads, for an
  // object that stays inactive until the middle of a fight.
  virtual void Preload(Renderer& /*renderer*/) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;  // the draw list this is enrolled in
};

}  // namespace mageborn::engine
