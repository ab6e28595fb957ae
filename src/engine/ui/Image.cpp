/*
 * Draws a picture, or a plain shape when no texture is loaded. Draw makes sure the texture matches
 * the sprite path, works out the tint and then takes the picture or the shape route; both hand
 * radial fills to DrawRadial. Geometry is worked out in canvas space, where y runs up, and goes
 * through the context's ToOutput just before it reaches the renderer. Corner radii, frame widths
 * and slice borders aren't part of that rect, so they are multiplied by the context's scale
 * separately.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace mageborn::engine {

Rect Image::ContentRect(const Rect& r, float tw, float th) const {
  // Sizes that aren't positive would make the ratios below meaningless, so the whole rect is
  // returned for them.
  if (!preserveAspect || tw <= 0 || th <= 0 || r.width <= 0 || r.height <= 0) return r;
  // The smaller ratio makes the picture fit on both axes: a 100 by 50 picture in a 200 by 200 rect
  // gets k = 2, covers 200 by 100 and leaves 50 free above and below.
  const float k = std::min(r.width / tw, r.height / th);
  const float w = tw * k;
  const float h = th * k;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

Rect Image::SourceRect() const {
  if (spriteSource.width > 0 && spriteSource.height > 0) return spriteSource;
  return {0, 0, static_cast<float>(texture_.width), static_cast<float>(texture_.height)};
}

void Image::Preload(Renderer& renderer, float /*scale*/) {
  // Draw calls this each time, so an unchanged path must return here. A path that failed to load
  // isn't tried again until sprite changes.
  if (loadTried_ && loadedPath_ == sprite) return;
  loadTried_ = true;
  loadedPath_ = sprite;
  texture_ = sprite.empty() ? Texture{} : renderer.LoadTexture(sprite);
}

void Image::Draw(UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Preload(context.renderer(), context.scale());
  const Color tint = drawColor(context.alpha());
  // This test uses the image's own colour, so a clear colour hides the fallback shape as well,
  // whatever fallbackColor is.
  if (tint.a <= 0.001f) return;
  if (texture_) {
    DrawPicture(context, rt->drawnRect(), tint);
  } else {
    Color fill = tint;
    if (fallbackColor.a > 0) {
      // The fallback colour takes the place of color, but state feedback and group fading still
      // have to apply to it.
      fill = fallbackColor * stateTint;
      fill.a *= context.alpha();
    }
    DrawShape(context, rt->drawnRect(), fill);
  }
}

void Image::DrawPicture(UiDrawContext& context, const Rect& canvasRect, Color tint) {
  Renderer& r = context.renderer();
  const Rect source = SourceRect();
  const Rect area = ContentRect(canvasRect, source.width, source.height);
  if (type == Type::Sliced) {
    r.DrawNineSlice(texture_, source, borders, context.ToOutput(area), tint, borderScale * context.scale());
    return;
  }
  if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
    DrawRadial(context, area, tint, true);
    return;
  }
  if (type == Type::Filled) {
    const float t = mathf::Clamp01(fillAmount);
    if (t <= 0) return;
    const Rect shown = FillGeometry::Linear(area, fillMethod, fillOrigin, t);
    // The matching part of the picture; texture v runs down while canvas y runs up.
    Rect src = source;
    if (fillMethod == FillMethod::Horizontal) {
      src.width = source.width * t;
      // The source is cut by the same fraction and from the same side as the rect, so the picture
      // is revealed rather than squeezed. A quarter fill from the right of a 200-wide source shows
      // x from 150 to 200.
      if (fillOrigin == FillOrigin::Right) src.x = source.xMax() - src.width;
    } else {
      src.height = source.height * t;
      if (fillOrigin != FillOrigin::Top) src.y = source.yMax() - src.height;
    }
    DrawParams params;
    params.tint = tint;
    r.DrawTexture(texture_, src, context.ToOutput(shown), params);
    return;
  }
  DrawParams params;
  params.tint = tint;
  r.DrawTexture(texture_, source, context.ToOutput(area), params);
}

void Image::DrawShape(UiDrawContext& context, const Rect& canvasRect, Color tint) {
  Renderer& r = context.renderer();
  if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
    DrawRadial(context, canvasRect, tint, false);
    return;
  }
  Rect area = canvasRect;
  if (type == Type::Filled) {
    if (fillAmount <= 0) return;
    area = FillGeometry::Linear(canvasRect, fillMethod, fillOrigin, fillAmount);
  }
  const Rect out = context.ToOutput(area);
  // The radius can't exceed half of either side: 20 at scale 2 is 40, but in a 100 by 60 output
  // rect it becomes 30. At 0.5 or less the corners are drawn square.
  const float radius = std::min({cornerRadius * context.scale(), out.width * 0.5f, out.height * 0.5f});
  if (radius > 0.5f) {
    r.FillRoundedRect(out, radius, tint);
  } else {
    r.FillRect(out, tint);
  }
  if (frameWidth > 0 && frameColor.a > 0) {
    Color frame = frameColor;
    // The frame fades with the groups and with the image's own alpha but ignores stateTint, so
    // hover and press feedback leaves it unchanged.
    frame.a *= context.alpha() * color.a;
    const float w = frameWidth * context.scale();
    if (radius > 0.5f) {
      r.DrawRoundedRect(out, radius, frame, w);
    } else {
      r.DrawRect(out, frame, w);
    }
  }
}

void Image::DrawRadial(UiDrawContext& context, const Rect& canvasRect, Color tint, bool textured) {
  const std::vector<Vec2> fan = FillGeometry::Radial(canvasRect, fillOrigin, fillClockwise, fillAmount);
  // Fewer than three points make no triangle, so there is nothing to draw.
  if (fan.size() < 3) return;
  std::vector<Vertex> vertices;
  vertices.reserve(fan.size());
  for (Vec2 p : fan) {
    Vertex v;
    v.position = context.ToOutput(p);
    v.color = tint;
    if (textured && canvasRect.width > 0 && canvasRect.height > 0 && texture_.width > 0 && texture_.height > 0) {
      // Within the picture's source part; texture v runs down while canvas y runs up.
      const float u = (p.x - canvasRect.x) / canvasRect.width;
      const float t = 1.0f - (p.y - canvasRect.y) / canvasRect.height;
      const Rect src = SourceRect();
      // Coordinates are fractions of the whole texture, not of the source part: with a source at x
      // 50, 100 wide, in a 200-wide texture, the middle of the rect gets (50 + 50) / 200 = 0.5.
      v.uv = {(src.x + u * src.width) / static_cast<float>(texture_.width),
              (src.y + t * src.height) / static_cast<float>(texture_.height)};
    }
    vertices.push_back(v);
  }
  const std::vector<int> indices = FillGeometry::FanIndices(fan.size());
  context.renderer().DrawGeometry(textured ? texture_ : Texture{}, vertices, indices);
}

}  // namespace mageborn::engine
