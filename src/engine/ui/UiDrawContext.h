#pragma once

#include "engine/core/Math.h"

namespace mageborn::engine {

class Canvas;
class Renderer;

// What a graphic needs while its canvas draws: the renderer, the mapping from canvas units to
// output pixels, and the alpha of the canvas groups above it.
class UiDrawContext {
 public:
  UiDrawContext(Renderer& renderer, const Canvas& canvas, float outputScale, float canvasHeight)
      : renderer_(renderer), canvas_(canvas), scale_(outputScale), canvasHeight_(canvasHeight) {}

  Renderer& renderer() const { return renderer_; }
  const Canvas& canvas() const { return canvas_; }
  // Output pixels per canvas unit.
  float scale() const { return scale_; }
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  // Canvas space is y up; output pixels are y down.
  Vec2 ToOutput(Vec2 p) const { return {p.x * scale_, (canvasHeight_ - p.y) * scale_}; }
  Rect ToOutput(const Rect& r) const {
    return {r.x * scale_, (canvasHeight_ - r.yMax()) * scale_, r.width * scale_, r.height * scale_};
  }

 private:
  Renderer& renderer_;
  const Canvas& canvas_;
  float scale_;
  float canvasHeight_;
  float alpha_ = 1.0f;
};

}  // namespace mageborn::engine
