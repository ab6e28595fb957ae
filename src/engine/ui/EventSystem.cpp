/*
 * Each frame this lays out the enabled canvases, hit-tests every pointer against them and sends
 * hover, press, drag, click and scroll events to the widgets found. A press stores its handlers in
 * the pointer's state, and the drag and the release go to those stored handlers, whatever lies
 * under the pointer by then. Hit lists are built in draw order and reversed, so the first hit is
 * the topmost. Layout has to come before the hit tests, and a pointer's state is dropped only
 * after its release and exit events went out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

namespace {

// Collects hit graphics in draw order (parents before children, siblings in order).
void CollectHits(Transform& t, Canvas& canvas, Vec2 point, bool blocked, std::vector<EventSystem::Hit>& out) {
  GameObject& object = t.gameObject();
  if (!object.activeSelf()) return;
  const UiParts& parts = RectTransform::PartsOf(object);
  for (CanvasGroup* group : parts.groups) {
    if (!group->enabled()) continue;
    // The order matters: a group that ignores its parents first lifts the inherited block, and can
    // then still set its own.
    if (group->ignoreParentGroups) blocked = false;
    if (!group->blocksRaycasts) blocked = true;
  }
  if (!blocked) {
    for (Graphic* g : parts.graphics) {
      if (g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(point)) out.push_back({g, &canvas, point});
    }
  }
  // A mask limits its children only. Its own graphics were tested above, and a point outside the
  // mask ends the descent here.
  if (const Mask* mask = parts.mask; mask != nullptr && mask->enabled()) {
    const RectTransform* rt = RectTransform::Of(object);
    if (rt != nullptr && !rt->Contains(point)) return;
  }
  for (Transform* child : t.children()) {
    if (RectTransform::PartsOf(child->gameObject()).canvas != nullptr) continue;  // drawn as its own canvas
    CollectHits(*child, canvas, point, blocked, out);
  }
}

// Gives null both for an empty reference and for a component without the interface, so callers
// need a single test.
template <typename H>
H* As(const Ref<Component>& ref) {
  return dynamic_cast<H*>(ref.get());
}
// Casts from a handler interface across to the component behind it, so that handlers of different
// kinds can be stored and compared by identity.
template <typename H>
Component* AsComponent(H* handler) {
  return dynamic_cast<Component*>(handler);
}

}  // namespace

Subscription EventSystem::AddCanvas(Canvas& canvas) {
  canvases_->push_back(&canvas);
  std::weak_ptr<std::vector<Canvas*>> weak = canvases_;
  return Subscription([weak, c = &canvas] {
    if (auto list = weak.lock()) std::erase(*list, c);
  });
}

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
  // Surviving canvases (popups) and the active scene's form one stack for the pointer.
  std::vector<Canvas*> canvases;
  scene().manager().ForEachScene([&](Scene& s) {
    if (const EventSystem* events = s.FindSystem<EventSystem>()) {
      canvases.insert(canvases.end(), events->canvases_->begin(), events->canvases_->end());
    }
  });
  std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled(); });
  // Later canvases of equal order draw on top, so they are hit first.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  // Reversing a stable ascending sort puts the latest of equals first, which a stable descending
  // sort would not. Canvases A, B, C with orders 0, 5, 0 sort to A, C, B and end as B, C, A.
  std::reverse(canvases.begin(), canvases.end());
  return canvases;
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vec2 screenPoint) const {
  const RectTransform::FrozenScope frozen;
  std::vector<Hit> all;
  for (Canvas* canvas : CanvasesTopFirst()) {
    std::vector<Hit> hits;
    CollectHits(canvas->transform(), *canvas, canvas->ScreenToCanvas(screenPoint), false, hits);
    // The canvases already come top first, so only the hits within each one need reversing.
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

EventSystem::Hit EventSystem::Raycast(Vec2 screenPoint) const {
  auto hits = RaycastAll(screenPoint);
  return hits.empty() ? Hit{} : hits.front();
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
  for (const auto& s : pointers_) {
    // A press that began on the interface counts until it is released, even after the pointer has
    // slid off.
    if (s.id == pointerId) return s.hovered.get() != nullptr || s.pressedOnUi;
  }
  return false;
}

void EventSystem::SetSelected(GameObject* object) {
  if (object == selectedObject_.get()) return;
  // Focus events follow the handler, not the object: two objects that lead to the same handler
  // change the selected object without a deselect or select.
  SelectHandler* next = FindEventHandler<SelectHandler>(object);
  if (auto* old = As<SelectHandler>(selectedHandler_)) {
    if (old != next) old->OnDeselect();
  }
  // Stored between the two events, so OnDeselect still sees the old object in selected() and
  // OnSelect sees the new one.
  selectedObject_ = object;
  Component* nextComponent = AsComponent(next);
  const bool same = nextComponent == selectedHandler_.get();
  selectedHandler_ = nextComponent;
  if (next != nullptr && !same) next->OnSelect();
}

// The reference points into a vector, so adding another pointer can invalidate it. Process fetches
// one per pointer and does not keep it for the next.
EventSystem::PointerState& EventSystem::StateFor(int id) {
  for (auto& s : pointers_) {
    if (s.id == id) return s;
  }
  pointers_.push_back(PointerState{});
  pointers_.back().id = id;
  return pointers_.back();
}

void EventSystem::UpdateHover(PointerState& state, GameObject* over, const PointerEventData& data) {
  state.hovered = over;
  auto* enter = FindEventHandler<PointerEnterHandler>(over);
  Component* enterComponent = AsComponent(enter);
  // Moving between two graphics that share a handler ends here, so the widget gets no exit and
  // enter in between.
  if (enterComponent == state.enterHandler.get()) return;
  if (auto* exit = As<PointerExitHandler>(state.enterHandler)) exit->OnPointerExit(data);
  state.enterHandler = enterComponent;
  if (enter != nullptr) enter->OnPointerEnter(data);
}

// Sends up first, then the click, then the end of a drag. The state is cleared last because each
// of these steps reads it.
void EventSystem::Release(PointerState& state, GameObject* over, const PointerEventData& data) {
  if (auto* up = As<PointerUpHandler>(state.pressHandler)) up->OnPointerUp(data);
  // A click needs the press and the release on the same widget.
  Component* clickNow = AsComponent(FindEventHandler<PointerClickHandler>(over));
  if (state.eligibleForClick && clickNow != nullptr && clickNow == state.clickHandler.get()) {
    if (auto* click = As<PointerClickHandler>(state.clickHandler)) click->OnPointerClick(data);
  }
  if (state.dragging) {
    if (auto* drag = As<DragHandler>(state.dragHandler)) drag->OnEndDrag(data);
  }
  state.pressHandler.Reset();
  state.clickHandler.Reset();
  state.dragHandler.Reset();
  state.pressed = false;
  state.pressedOnUi = false;
  state.dragging = false;
  state.eligibleForClick = false;
}

void EventSystem::Process() {
  // One system serves every scene's canvases: the active scene's when it has one.
  if (Scene* active = scene().manager().activeScene();
      active != nullptr && active != &scene() && active->FindSystem<EventSystem>() != nullptr) {
    return;
  }
  const std::vector<Canvas*> canvases = CanvasesTopFirst();
  for (Canvas* c : canvases) c->RebuildLayout();
  Input& input = scene().engine().input();
  for (auto& s : pointers_) s.seen = false;

  for (const Pointer& p : input.pointers()) {
    PointerState& state = StateFor(p.id);
    state.seen = true;
    const Hit hit = Raycast(p.position);
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    // Positions are given in the canvas the press started on, so a drag stays continuous.
    Canvas* canvas = state.pressed && state.canvas ? state.canvas.get() : hit.canvas;
    if (canvas == nullptr && !canvases.empty()) canvas = canvases.front();
    PointerEventData data;
    data.pointerId = p.id;
    data.target = over;
    if (canvas != nullptr) {
      data.position = canvas->ScreenToCanvas(p.position);
      const float k = canvas->scaleFactor();
      // At a scale factor of 1.5, a pixel delta of (15, -30) becomes (10, 20) in canvas units,
      // with y flipped to point up.
      data.delta = {p.delta.x / k, -p.delta.y / k};
    }
    data.pressPosition = state.pressPosition;
    data.pressed = p.held || p.pressedThisFrame;

    // Hover is updated before the press, so a finger that has just landed sends its enter before
    // its down.
    UpdateHover(state, over, data);

    if (p.pressedThisFrame) {
      state.pressed = true;
      state.pressedOnUi = over != nullptr;
      state.canvas = canvas;
      state.pressPosition = data.position;
      data.pressPosition = data.position;
      state.eligibleForClick = true;
      state.dragging = false;
      SetSelected(over);
      auto* down = FindEventHandler<PointerDownHandler>(over);
      state.pressHandler = AsComponent(down);
      state.clickHandler = AsComponent(FindEventHandler<PointerClickHandler>(over));
      state.dragHandler = AsComponent(FindEventHandler<DragHandler>(over));
      if (down != nullptr) down->OnPointerDown(data);
    } else if (state.pressed && (p.delta.x != 0 || p.delta.y != 0)) {
      auto* drag = As<DragHandler>(state.dragHandler);
      // The distance is measured from the press, so many small moves add up. With the default
      // threshold and a scale factor of 1.5 it takes 15 pixels.
      if (drag != nullptr && !state.dragging && Vec2::Distance(data.position, state.pressPosition) >= dragThreshold) {
        state.dragging = true;
        data.dragging = true;
        drag->OnBeginDrag(data);
        // Once a list takes the drag, the button under the finger lets go without a click.
        if (state.pressHandler.get() != state.dragHandler.get()) {
          if (auto* up = As<PointerUpHandler>(state.pressHandler)) up->OnPointerUp(data);
          state.pressHandler.Reset();
          state.eligibleForClick = false;
        }
      }
      // The frame that begins a drag also sends its first OnDrag, so the movement up to the
      // threshold is not lost.
      if (state.dragging && drag != nullptr) {
        data.dragging = true;
        drag->OnDrag(data);
      }
    }

    // Checked after the press, not instead of it, so a tap that starts and ends within one frame
    // still gets both its down and its up.
    if (p.releasedThisFrame && state.pressed) {
      data.dragging = state.dragging;
      Release(state, over, data);
      // A lifted finger no longer hovers anything; the mouse still does.
      if (p.id != Input::kMousePointerId) UpdateHover(state, nullptr, data);
    }
  }

  // The wheel scrolls what is under the mouse, even when the mouse has not moved this frame.
  if (input.wheel() != 0) {
    const Pointer* mouse = input.FindPointer(Input::kMousePointerId);
    const Vec2 at = mouse != nullptr ? mouse->position : input.lastPointerPosition();
    const Hit hit = Raycast(at);
    GameObject* over = hit.graphic != nullptr ? &hit.graphic->gameObject() : nullptr;
    if (auto* scroll = FindEventHandler<ScrollHandler>(over)) {
      PointerEventData data;
      data.pointerId = Input::kMousePointerId;
      data.target = over;
      data.position = hit.canvasPoint;
      data.scroll = input.wheel();
      scroll->OnScroll(data);
    }
  }

  // Pointers that vanished without a release (focus lost): let go of everything they held.
  // The mouse drops out of the frame's pointers while it rests; it still hovers where it was.
  for (auto& s : pointers_) {
    // Only a resting mouse is excused. A mouse that vanishes while pressed is released like a lost
    // finger.
    if (s.id == Input::kMousePointerId && !s.pressed) s.seen = true;
    if (s.seen) continue;
    PointerEventData data;
    data.pointerId = s.id;
    if (s.pressed) Release(s, nullptr, data);
    UpdateHover(s, nullptr, data);
  }
  std::erase_if(pointers_, [](const PointerState& s) { return !s.seen; });

  // A hidden or disabled field gives focus up.
  if (Component* c = selectedHandler_.get(); c != nullptr && !c->isActiveAndEnabled()) SetSelected(nullptr);
  if (auto* handler = As<SelectHandler>(selectedHandler_)) {
    handler->OnUpdateSelected();
  } else if (selectedHandler_.get() == nullptr && selectedObject_.get() != nullptr) {
    // Reached when the selected object has no select handler left or never had one, so pressing a
    // plain graphic holds the focus only until the end of this call.
    selectedObject_.Reset();
  }
}

}  // namespace mageborn::engine
