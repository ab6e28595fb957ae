#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"

namespace mageborn::engine {

class RectTransform;
class Renderer;
class Scene;
class UiDrawContext;

// The root of an interface tree. Widgets are laid out on a reference canvas (1280x720 by default)
// that is scaled to the window by matching its height or its width, so the same layout fits any
// aspect ratio. Canvases draw after the world, lowest sort order first.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;
  enum class Match { Height, Width };

  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  Match match = Match::Height;
  int sortOrder = 0;

  // Window pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in its own units: the reference size on the matched axis, the window's aspect on
  // the other.
  Vec2 size() const;
  Vec2 screenSize() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  // Window pixel rect (y down) of a canvas rect.
  Rect CanvasToScreen(const Rect& canvasRect) const;

  // Runs the layout groups (content sizes bottom-up, then placement top-down). The event system
  // and the drawing call it each frame; call it yourself to read rects right after building.
  void RebuildLayout();
  // Draws this canvas's tree through the renderer.
  void Draw(Renderer& renderer);

  RectTransform& rectTransform() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Register();
  Subscription overlay_;
  Subscription eventRegistration_;
  int registeredOrder_ = 0;
  const Scene* registeredScene_ = nullptr;
};

}  // namespace mageborn::engine
