#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/art/Shape.h"
#include "engine/core/Math.h"

namespace mageborn::engine::art {

using Paint = std::function<Color(Vec2)>;

// An RGBA picture in straight alpha, y down, that shapes are rasterised into.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height)
      : width_(width), height_(height), px_(static_cast<size_t>(width * height), Color::Clear()) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Color& At(int x, int y) { return px_[static_cast<size_t>(y * width_ + x)]; }
  const Color& At(int x, int y) const { return px_[static_cast<size_t>(y * width_ + x)]; }

  // Composites `c` over the pixel with the given coverage.
  void Blend(int x, int y, Color c, float coverage);
  // Fills a shape: coverage from the distance, 1 px anti-aliased edge, or a soft fall-off of
  // `softness` px inside the edge (for glows and shadows).
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f, float softness = 0.0f);
  void Fill(const Shape& shape, Color color, float opacity = 1.0f, float softness = 0.0f);
  // Draws another canvas: `toDst` maps source pixel coordinates to ours; bilinear sampling.
  void Draw(const Canvas& src, const Affine2& toDst, Color tint = Color::White());
  void DrawScaled(const Canvas& src, Rect dst, Color tint = Color::White());
  // Brighter additive light, for sparks and glows on top of art.
  void AddLight(const Shape& shape, Color color, float softness);
  void Blur(int radius);
  // Copies with every visible pixel turned to `color` (keeps alpha): hit flashes, silhouettes.
  Canvas Silhouette(Color color) const;

  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color> px_;
};

// Colour helpers shared by every art generator.
Color Hex(const char* rgb);
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float t);
Color Darker(Color c, float t);
Color OutlineOf(Color c);

}  // namespace mageborn::engine::art
