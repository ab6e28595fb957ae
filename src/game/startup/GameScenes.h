#pragma once

namespace mageborn::engine {
class Engine;
class Scene;
}  // namespace mageborn::engine

namespace mageborn {

struct StartupServices;

// The game's three scenes by build index. Each has its own builder so a subsystem can take over
// one scene's contents (the field developers replace BuildFieldScene).
class GameScenes {
 public:
  static constexpr int kStartScene = 0;
  static constexpr int kLoadingScene = 1;
  static constexpr int kFieldScene = 2;

  // `services` must outlive the engine's scenes.
  static void Register(engine::Engine& engine, StartupServices& services);

  static void BuildStartScene(engine::Scene& scene, StartupServices& services);
  static void BuildLoadingScene(engine::Scene& scene);
  static void BuildFieldScene(engine::Scene& scene);

 private:
  // The managers that live for the whole run, made once by the first start scene.
  static void BuildSurvivingManagers(engine::Scene& scene, StartupServices& services);
};

}  // namespace mageborn
