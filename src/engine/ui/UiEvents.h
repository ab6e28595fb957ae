#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mageborn::engine {

class GameObject;

// What the event system hands to a widget. Positions are in the receiving canvas's space
// (reference pixels, y up), so widgets never see window pixels.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  float scroll = 0;              // wheel notches, positive away from the user
  GameObject* target = nullptr;  // the raycast hit under the pointer
  bool dragging = false;
  // The pointer is held down (a finger, or the mouse with its button pressed). A move pad made of
  // regions reads it in OnPointerEnter to follow a finger sliding from one region to the next.
  bool pressed = false;
};

// A widget takes part in an event by deriving from the matching interface; the event system
// sends each event to the nearest object up the tree that takes it, so a button inside a scroll
// list gets the press while the list gets the drag.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData&) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData&) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData&) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEventData&) = 0;
};
// Focus: the event system keeps one selected object and gives it each frame's keys and text.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  virtual void OnUpdateSelected() {}
};

// The nearest component on the object or its ancestors that takes events of type H.
template <typename H>
H* FindEventHandler(GameObject* object) {
  for (GameObject* o = object; o != nullptr;) {
    for (const auto& c : o->components()) {
      if (c->destroyed() || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    Transform* parent = o->transform().parent();
    o = parent != nullptr ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace mageborn::engine
