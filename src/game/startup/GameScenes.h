#pragma once

#include <functional>

namespace mageborn::engine {
class Engine;
class Scene;
}  // namespace mageborn::engine

namespace mageborn {

struct StartupServices;

// The game's three scenes by build index. The field's contents belong to the battle code, which
// builds on start-up (its game manager), so the caller hands the field builder in.
class GameScenes {
 public:
  static constexpr int kStartScene = 0;
  static constexpr int kLoadingScene = 1;
  static constexpr int kFieldScene = 2;

  using SceneBuilder = std::function<void(engine::Scene&)>;

  // `services` must outlive the engine's scenes.
  static void Register(engine::Engine& engine, StartupServices& services, SceneBuilder buildField);

  static void BuildStartScene(engine::Scene& scene, StartupServices& services);
  static void BuildLoadingScene(engine::Scene& scene);

 private:
  // The managers that live for the whole run, made once by the first start scene.
  static void BuildSurvivingManagers(engine::Scene& scene, StartupServices& services);
};

}  // namespace mageborn
