#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine::testing {

// A headless engine with one canvas on a 1280x720 window, and scripted pointers that speak in
// canvas coordinates (y up) so cases read like the layout they test.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : engine_(Options()) {
    canvasObject_ = &scene().CreateGameObject("Canvas");
    canvas_ = &canvasObject_->AddComponent<Canvas>();
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.scenes().activeScene(); }
  Canvas& canvas() { return *canvas_; }
  Input& input() { return engine_.input(); }
  EventSystem& events() { return scene().System<EventSystem>(); }

  // A child rect placed at a canvas-space box (anchored bottom-left of the parent).
  RectTransform& Box(std::string name, Rect r, Transform* parent = nullptr) {
    GameObject& o = scene().CreateGameObject(std::move(name), parent != nullptr ? parent : &canvasObject_->transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.pivot = {0, 0};
    rt.Place({0, 0}, {r.x, r.y}, {r.width, r.height});
    return rt;
  }
  // A box with a raycast-target image.
  Image& ImageBox(std::string name, Rect r, Transform* parent = nullptr) {
    return Box(std::move(name), r, parent).gameObject().AddComponent<Image>();
  }

  Vec2 ToScreen(Vec2 canvasPoint) { return canvas_->CanvasToScreen(canvasPoint); }

  // One frame with the given input events.
  void Frame(const std::function<void(Input&)>& events = {}) {
    input().BeginFrame();
    if (events) events(input());
    engine_.Frame(1.0 / 60.0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Down(Vec2 canvasPoint, int id = 1) {
    Frame([&](Input& in) { in.OnPointerDown(id, ToScreen(canvasPoint)); });
  }
  void Move(Vec2 canvasPoint, int id = 1) {
    Frame([&](Input& in) { in.OnPointerMove(id, ToScreen(canvasPoint)); });
  }
  void Up(Vec2 canvasPoint, int id = 1) {
    Frame([&](Input& in) { in.OnPointerUp(id, ToScreen(canvasPoint)); });
  }
  void Tap(Vec2 canvasPoint, int id = 1) {
    Down(canvasPoint, id);
    Up(canvasPoint, id);
  }
  // Drags in steps, one frame each, then lifts.
  void Drag(Vec2 from, Vec2 to, int steps = 8, int id = 1) {
    Down(from, id);
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
    Up(to, id);
  }

 private:
  static EngineOptions Options() {
    EngineOptions o;
    o.preferencesFile = std::filesystem::temp_directory_path() / "mageborn-ui-test-prefs-unused.json";
    o.seed = 7;
    return o;
  }

  Engine engine_;
  GameObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace mageborn::engine::testing
