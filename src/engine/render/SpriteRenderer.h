#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace mageborn::engine {

// Draws a sprite at its object's position, rotation and scale.
class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite);
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // World size of the sprite with the object's scale; zero until the texture is known.
  Vec2 worldSize() const;

  void Draw(Renderer& renderer, const Camera2D& camera) override;
  bool WorldBounds(Rect& out) const override;
  void Preload(Renderer& renderer) override;

 private:
  Vec2 PixelSize() const;

  Sprite sprite_;
  Texture texture_;
  bool loaded_ = false;
};

}  // namespace mageborn::engine
