/*
 * Draws one texture, or a part of it, as a world-space picture. Preload loads the texture once and
 * Draw calls it first, so preloading is optional. Size goes from texture pixels to world units in
 * worldSize, then to screen pixels in Draw.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

void SpriteRenderer::SetSprite(Sprite sprite) {
  // Changing just the source, pivot or scale keeps the loaded texture; another path makes the next
  // Preload fetch again.
  if (sprite.texture != sprite_.texture) loaded_ = false;
  sprite_ = std::move(sprite);
}

Vec2 SpriteRenderer::PixelSize() const {
  if (sprite_.source.width > 0 && sprite_.source.height > 0) return {sprite_.source.width, sprite_.source.height};
  return {static_cast<float>(texture_.width), static_cast<float>(texture_.height)};
}

Vec2 SpriteRenderer::worldSize() const {
  const Vec2 px = PixelSize();
  const Vec2 s = transform().lossyScale();
  const float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 100.0f;
  return {px.x / ppu * std::fabs(s.x), px.y / ppu * std::fabs(s.y)};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  if (!loaded_) return false;
  // A circle around the pivot that holds the sprite at any rotation.
  const Vec2 size = worldSize();
  // The farthest corner from the pivot: a 3x4 sprite with a centred pivot gives sqrt(1.5² + 2²) =
  // 2.5, so a 5x5 box.
  const float far = std::sqrt(std::pow(std::max(sprite_.pivot.x, 1 - sprite_.pivot.x) * size.x, 2.0f) +
                              std::pow(std::max(sprite_.pivot.y, 1 - sprite_.pivot.y) * size.y, 2.0f));
  const Vec2 p = transform().position();
  out = {p.x - far, p.y - far, far * 2, far * 2};
  return true;
}

void SpriteRenderer::Preload(Renderer& renderer) {
  if (loaded_) return;
  texture_ = renderer.LoadTexture(sprite_.texture);
  // Set even when the load failed, so Draw does not retry each frame.
  loaded_ = true;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera2D& camera) {
  Preload(renderer);
  if (!texture_) return;
  const Vec2 size = worldSize() * camera.pixelsPerUnit();
  const Vec2 at = camera.WorldToScreen(transform().position());
  const Vec2 scale = transform().lossyScale();
  DrawParams p;
  p.pivot = {sprite_.pivot.x, 1.0f - sprite_.pivot.y};
  // World degrees turn counter-clockwise with y up; the screen's turn clockwise with y down.
  p.rotation = -transform().rotation();
  p.tint = color;
  // worldSize drops the sign of the scale, so mirroring comes back here; a flip and a negative
  // scale cancel out.
  p.flipX = flipX != (scale.x < 0);
  p.flipY = flipY != (scale.y < 0);
  const Rect dest{at.x - p.pivot.x * size.x, at.y - p.pivot.y * size.y, size.x, size.y};
  renderer.DrawTexture(texture_, sprite_.source, dest, p);
}

}  // namespace mageborn::engine
