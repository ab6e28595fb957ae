#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace mageborn::engine {

// A picture by resource path, or, with no picture (or a missing file), a rounded rect with an
// optional frame drawn from primitives, so every screen still reads before its art exists.
// Filled images show only fillAmount of themselves: gauges fill linearly, cooldowns sweep.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  using FillMethod = FillGeometry::Method;
  using FillOrigin = FillGeometry::Origin;

  std::string sprite;  // resource path, e.g. "Ui/Panel"; empty for a plain shape
  Rect spriteSource;   // part of the picture; empty for all of it
  Type type = Type::Simple;
  NineSliceBorders borders;  // for Sliced, in source pixels
  float borderScale = 1.0f;
  bool preserveAspect = false;

  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1.0f;

  // Plain-shape look, also used when the picture is missing: the fill (the colour when clear),
  // corner radius and frame.
  Color fallbackColor = Color::Clear();
  float cornerRadius = 0;
  Color frameColor = Color::Clear();
  float frameWidth = 0;

  // The rect actually covered: the whole rect, or the centred fit for preserveAspect.
  Rect ContentRect(const Rect& canvasRect, float textureWidth, float textureHeight) const;
  void Draw(UiDrawContext& context) override;
  void Preload(Renderer& renderer, float scale) override;
  bool hasPicture() const { return static_cast<bool>(texture_); }

 private:
  // The part of the loaded picture in use, in texture pixels.
  Rect SourceRect() const;
  void DrawPicture(UiDrawContext& context, const Rect& canvasRect, Color tint);
  void DrawShape(UiDrawContext& context, const Rect& canvasRect, Color tint);
  void DrawRadial(UiDrawContext& context, const Rect& canvasRect, Color tint, bool textured);

  Texture texture_;
  std::string loadedPath_;
  bool loadTried_ = false;
};

}  // namespace mageborn::engine
