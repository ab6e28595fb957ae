#pragma once

#include "engine/art/Canvas.h"

namespace mageborn::engine::art {

// How one chunky part is painted: dark outline, flat fill with a slight gradient, one darker
// shade on the side away from the light and one lighter highlight towards it.
struct PartStyle {
  float outline = 2.5f;
  float shade = 0.38f;     // how dark the shade crescent is
  float highlight = 0.5f;  // how light the highlight crescent is
  float depth = 0.16f;     // crescent width as a fraction of the part's smaller side
  bool gloss = false;      // a small shiny spot, for round and glassy things
  bool outlined = true;
};

class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(canvas) {}
  Canvas& canvas() { return canvas_; }

  void Part(const Shape& s, Color base, const PartStyle& style = {});
  // A flat fill with only the outline (details such as eyes, trims and stripes).
  void Flat(const Shape& s, Color c, float outline = 0.0f);
  // A soft round shadow on the ground.
  void GroundShadow(Vec2 center, Vec2 radii, float opacity = 0.35f);
  void Glow(const Shape& s, Color c, float softness);
  // Vertical gradient fill, top to bottom.
  void Gradient(const Shape& s, Color top, Color bottom, float opacity = 1.0f);

 private:
  Canvas& canvas_;
};

}  // namespace mageborn::engine::art
