/*
 * Turns key and pointer events into state that lasts one frame. BeginFrame clears the one-frame
 * flags, deltas, wheel and text, and the event calls then add to them, so calling it after the
 * events would wipe presses before they are read. Held keys and held pointers carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace mageborn::engine {

const Pointer* Input::FindPointer(int id) const {
  for (const auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const Pointer* Input::primaryPointer() const { return pointers_.empty() ? nullptr : &pointers_.front(); }

void Input::BeginFrame() {
  pressed_.fill(false);
  released_.fill(false);
  // A pointer released last frame is gone now; keep only the ones still down.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.held; });
  for (auto& p : pointers_) {
    p.pressedThisFrame = false;
    p.releasedThisFrame = false;
    p.delta = {};
  }
  // The composition is kept, since it lasts until the next OnComposition or ReleaseAll.
  wheel_ = 0;
  text_.clear();
}

void Input::OnKey(Key key, bool down) {
  size_t i = Index(key);
  // A repeated down event for a held key is no new press. Down and up within one frame leave both
  // pressed and released true.
  if (down && !held_[i]) pressed_[i] = true;
  if (!down && held_[i]) released_[i] = true;
  held_[i] = down;
}

Pointer& Input::PointerFor(int id, Vec2 position) {
  for (auto& p : pointers_) {
    if (p.id == id) return p;
  }
  // Starts at the event's own position, so the first delta is zero.
  pointers_.push_back(Pointer{id, position, {}, false, false, false});
  return pointers_.back();
}

void Input::OnPointerDown(int id, Vec2 position) {
  Pointer& p = PointerFor(id, position);
  p.delta += position - p.position;
  p.position = position;
  p.held = true;
  p.pressedThisFrame = true;
  lastPosition_ = position;
}

void Input::OnPointerMove(int id, Vec2 position) {
  const bool known = FindPointer(id) != nullptr;
  // A finger must have gone down first, while the mouse may move with no button held.
  if (!known && id != kMousePointerId) return;
  Pointer& p = PointerFor(id, position);
  p.delta += position - p.position;
  p.position = position;
  lastPosition_ = position;
}

void Input::OnPointerUp(int id, Vec2 position) {
  Pointer* found = nullptr;
  for (auto& p : pointers_) {
    if (p.id == id) found = &p;
  }
  if (found == nullptr) return;
  found->delta += position - found->position;
  found->position = position;
  // The entry stays listed until the next BeginFrame, so readers can see the release.
  found->held = false;
  found->releasedThisFrame = true;
  lastPosition_ = position;
}

void Input::ReleaseAll() {
  for (size_t i = 0; i < kKeyCount; ++i) {
    if (held_[i]) released_[i] = true;
    held_[i] = false;
  }
  for (auto& p : pointers_) {
    if (p.held) p.releasedThisFrame = true;
    p.held = false;
  }
  composition_.clear();
}

}  // namespace mageborn::engine
