#pragma once

namespace mageborn {

namespace engine {
class Scene;
class Transform;
}  // namespace engine

class UiMainMenu;

// The field with the interface shell over it: the goods counters, the main menu and the
// screens that menu opens.
class FieldShell {
 public:
  static void Build(engine::Scene& scene);
  // The shell on an existing field canvas.
  static UiMainMenu& BuildOn(engine::Transform& canvas);
};

}  // namespace mageborn
