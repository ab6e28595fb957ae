#pragma once

namespace mageborn::engine {

class Scene;

// A per-scene service (the physics world, the draw list, ...) created on first use through
// Scene::System<T>() and destroyed with its scene. Hooks run after the components' own calls.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  Scene& scene() const { return scene_; }

  // Lower runs first within each hook.
  virtual int order() const { return 0; }
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnLateUpdate() {}
  virtual void OnEndOfFrame() {}

 private:
  Scene& scene_;
};

}  // namespace mageborn::engine
