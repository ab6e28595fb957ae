#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class Renderer;
class RectTransform;
class UiDrawContext;

// Anything on a canvas that draws and can be hit by the pointer. A graphic with raycastTarget
// off is seen but never blocks a press, as labels on buttons should be.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by a selectable for its hover/press/disabled feedback; multiplies the colour.
  Color stateTint = Color::White();

  RectTransform* rectTransform() const;
  Color drawColor(float groupAlpha) const {
    Color c = color * stateTint;
    c.a *= groupAlpha;
    return c;
  }
  // Whether a canvas-space point hits this graphic; the rect by default.
  virtual bool Raycast(Vec2 canvasPoint) const;
  virtual void Draw(UiDrawContext& context) = 0;
  // Loads the picture or opens the font Draw will use, at the canvas's scale, for a widget that
  // first shows in the middle of play.
  virtual void Preload(Renderer& /*renderer*/, float /*scale*/) {}
};

// Preloads every graphic under the object, inactive ones included.
void PreloadGraphics(Renderer& renderer, const GameObject& root, float scale);

// The product of the canvas groups' alphas above and on this object.
float GroupAlpha(const GameObject& object);
// False when a canvas group above or on this object turns interaction off.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace mageborn::engine
