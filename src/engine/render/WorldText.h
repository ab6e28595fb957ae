#pragma once

#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"

namespace mageborn::engine {

// Text placed in the world (damage numbers, name tags). Its size is in output pixels, so it
// stays readable at any zoom; the block is centred on the object's position by default.
class WorldText : public Drawable {
 public:
  WorldText();
  explicit WorldText(std::string text) : WorldText() { this->text = std::move(text); }

  std::string text;
  TextStyle style;
  // Multiplies the style's colour, e.g. to fade a number out without re-setting the text.
  float alpha = 1.0f;

  void Draw(Renderer& renderer, const Camera2D& camera) override;
  bool WorldBounds(Rect& out) const override;
  void Preload(Renderer& renderer) override;

 private:
  Vec2 lastWorldSize_;
};

}  // namespace mageborn::engine
