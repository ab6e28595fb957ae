/*
 * Finds the window point of a widget and plays a finger's press and lift, one engine frame each. A
 * tap is PointerDown, then PointerUp with the same finger number.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::testing {

// The window point at the centre of a widget, as a finger would touch it.
inline engine::Vec2 ScreenPointOf(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect->canvas();
  // Brings the layout up to date first, so a widget just built or moved gives its current place.
  canvas->RebuildLayout();
  const engine::Rect r = rect->drawnRect();
  return canvas->CanvasToScreen(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
}

inline void PointerDown(engine::Engine& engine, engine::Vec2 p, int finger = 1) {
  engine.input().BeginFrame();
  engine.input().OnPointerDown(finger, p);
  engine.Frame(1.0 / 60.0);
}

inline void PointerUp(engine::Engine& engine, engine::Vec2 p, int finger = 1) {
  engine.input().BeginFrame();
  engine.input().OnPointerUp(finger, p);
  engine.Frame(1.0 / 60.0);
}

}  // namespace mageborn::testing
