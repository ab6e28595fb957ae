#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/UiEvents.h"

namespace mageborn::engine {

class Canvas;
class Graphic;

// Turns the frame's pointers into widget events. Each pointer (the mouse, every finger) is
// tracked on its own, so the move pad and a skill button can be held at once. Hit-testing runs
// against raycast-target graphics from the top of the draw order down, through masks and canvas
// groups.
class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene) : SceneSystem(scene) {}

  // Before the other late hooks, so widgets react in the frame the input arrived.
  int order() const override { return -100; }
  void OnLateUpdate() override { Process(); }

  // Hits under a window-pixel point, topmost first.
  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPoint;
  };
  std::vector<Hit> RaycastAll(Vec2 screenPoint) const;
  Hit Raycast(Vec2 screenPoint) const;

  // The object holding keyboard focus (a text field), or null.
  GameObject* selected() const { return selectedObject_.get(); }
  void SetSelected(GameObject* object);

  // A press that moves this far (canvas units) becomes a drag.
  float dragThreshold = 10.0f;

  // Whether a pointer is currently over or pressing an interface element; game code uses it to
  // keep a tap on a button from also reaching the world.
  bool IsPointerOverUi(int pointerId) const;

  void Process();

  // Every scene's enabled canvases, the one drawn last first.
  std::vector<Canvas*> CanvasesTopFirst() const;

  // Enabled canvases enrol here, in the order they were enabled (the order their overlays
  // draw in), so hit-testing never has to search the hierarchy for them.
  [[nodiscard]] Subscription AddCanvas(Canvas& canvas);

 private:
  struct PointerState {
    int id = 0;
    bool seen = false;
    Ref<GameObject> hovered;
    Ref<Component> enterHandler;
    Ref<Component> pressHandler;
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
    Ref<Canvas> canvas;
    Vec2 pressPosition;
    bool pressed = false;
    bool pressedOnUi = false;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  PointerState& StateFor(int id);
  void UpdateHover(PointerState& state, GameObject* over, const PointerEventData& data);
  void Release(PointerState& state, GameObject* over, const PointerEventData& data);
  // Shared with the canvases' subscriptions, which may outlive this system when a canvas moves
  // to the persistent scene and its old scene unloads.
  std::shared_ptr<std::vector<Canvas*>> canvases_ = std::make_shared<std::vector<Canvas*>>();

  std::vector<PointerState> pointers_;
  Ref<GameObject> selectedObject_;
  Ref<Component> selectedHandler_;
};

}  // namespace mageborn::engine
