#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace mageborn::engine {

// What the SDL and the null renderer share: the clip stack, culling and the counters.
class RendererBase : public WindowRenderer {
 public:
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  Rect currentClip() const override;
  const RenderStats& stats() const override { return stats_; }
  const RenderStats& lastFrameStats() const override { return lastStats_; }
  Vec2 outputSize() const override { return output_; }
  void SetRehearsing(bool on) override;
  bool rehearsing() const override { return rehearsing_; }

 protected:
  // Starts a frame's counters and clears the clip stack.
  void ResetFrame();
  // True (and counted as culled) when the bounds miss the visible area.
  bool Culled(const Rect& bounds);
  void CountDraw() { ++stats_.drawCalls; }
  // Clip changed; the back-end applies currentClip().
  virtual void ApplyClip() {}
  // Rehearsing turned on or off; the back-end sends its draws nowhere meanwhile.
  virtual void RehearsalChanged() {}

  static Rect Intersect(const Rect& a, const Rect& b);
  // Screen box of a rotated rect.
  static Rect RotatedBounds(const Rect& dest, float degrees, Vec2 pivot);
  static Rect PointsBounds(const Vec2* points, size_t count);
  static Rect PlaceBlock(const Rect& box, Vec2 size, const TextStyle& style);

  Vec2 output_{1280, 720};
  std::vector<Rect> clips_;
  RenderStats stats_;
  RenderStats lastStats_;
  bool rehearsing_ = false;
};

}  // namespace mageborn::engine
