/*
 * Draws a text at its object's screen position, then stores the size it took in world units for
 * WorldBounds to report. The bounds therefore need one Draw first, and follow a changed text or
 * zoom at the next one.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

WorldText::WorldText() {
  style.alignH = TextAlignH::Center;
  style.alignV = TextAlignV::Middle;
  style.outline = 2;
  style.bold = true;
}

void WorldText::Draw(Renderer& renderer, const Camera2D& camera) {
  if (text.empty() || alpha <= 0.0f) return;
  const Vec2 at = camera.WorldToScreen(transform().position());
  TextStyle s = style;
  // The colour's alpha fades the set text as a whole; it does not set it again.
  s.color.a *= alpha;
  // A wrapped text gets a 400-pixel box moved 200 left, which keeps it centred on the point;
  // otherwise width and shift are 0.
  const float box = style.wrap ? 400.0f : 0.0f;
  renderer.DrawText(text, {at.x - box * 0.5f, at.y, box, 0}, s);
  const TextMetrics m = renderer.MeasureText(text, s, box);
  lastWorldSize_ = m.size / camera.pixelsPerUnit();
}

void WorldText::Preload(Renderer& renderer) { renderer.PreloadText(style); }

bool WorldText::WorldBounds(Rect& out) const {
  if (lastWorldSize_.x <= 0) return false;
  const Vec2 p = transform().position();
  out = {p.x - lastWorldSize_.x * 0.5f, p.y - lastWorldSize_.y * 0.5f, lastWorldSize_.x, lastWorldSize_.y};
  return true;
}

}  // namespace mageborn::engine
