#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace mageborn::engine {

class Engine;
class SceneManager;

// A loaded scene: owns its objects and its systems. Objects are created here; Destroy marks them
// and they go at the end of the frame.
class Scene {
 public:
  Scene(SceneManager& manager, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  SceneManager& manager() const { return manager_; }
  Engine& engine() const;
  // False while an asynchronous load holds the scene back; its objects wake on activation.
  bool activated() const { return activated_; }

  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void Destroy(Component& component);

  // Active objects only, as a player would expect of a search.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (Transform* root : roots_) {
      if (T* t = root->gameObject().GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Transform* root : roots_) {
      for (T* t : root->gameObject().GetComponentsInChildren<T>()) out.push_back(t);
    }
    return out;
  }

  const std::vector<Transform*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  size_t componentCount() const;

  // The scene's system of type T, created on first use.
  template <typename T>
  T& System() {
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    }
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    AddSystem(std::move(created));
    return ref;
  }
  template <typename T>
  T* FindSystem() const {
    for (auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

  // While a build scope is open, new objects do not wake: a builder can add every component
  // before any Awake runs, as a loaded template would.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  bool building() const { return buildDepth_ > 0; }
  // True while the whole scene is being destroyed; systems use it to stay quiet.
  bool tearingDown() const { return tearingDown_; }

  // Internal: bring the object's subtree in line with its active state (Awake, OnEnable,
  // OnDisable, routines).
  void Reconcile(GameObject& object);

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void SetRootIndex(GameObject& object, size_t index);
  void AddSystem(std::unique_ptr<SceneSystem> system);
  void Activate();
  void ProcessDelayedDestroys(float dt);
  void DestroyPendingNow();
  void DestroyImmediate(GameObject& object);
  void DestroyAll();
  void TearDown(GameObject& object);
  std::unique_ptr<GameObject> TakeObject(GameObject& object);
  void AdoptObject(std::unique_ptr<GameObject> object);

  SceneManager& manager_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    float remaining;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> builtWhileHeld_;
  int buildDepth_ = 0;
  bool activated_ = true;
  bool tearingDown_ = false;
};

}  // namespace mageborn::engine
