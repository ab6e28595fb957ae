#pragma once

namespace mageborn {

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// Assembles the field scene: camera rig, the mage, the growth and pool managers (which make the
// map), and the battle screen with every widget of the field.
class FieldScene {
 public:
  static void Build(engine::Scene& scene);
  // The templates the field instantiates by resource path; once per engine's resources.
  static void RegisterTemplates(engine::Engine& engine);
};

}  // namespace mageborn
