#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/reactive/Signal.h"

namespace mageborn::engine {

class Engine;

// How a scene is built: one or more stages, run one per frame by an asynchronous load so the
// progress can be shown between them.
struct SceneDefinition {
  std::string name;
  std::vector<std::function<void(Scene&)>> stages;
};

// The state of one asynchronous scene load.
class AsyncOperation {
 public:
  // 0..0.9 while stages run, 1 when the new scene is active.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Signal<> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

// Loaded scenes, the objects' update order and the routines. Scenes are addressed by build index;
// a switch takes effect at the end of the frame. Objects marked to survive live in a scene of
// their own that is never unloaded.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Engine& engine() const { return engine_; }

  void Register(int buildIndex, SceneDefinition definition);
  bool HasScene(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown

  // Switches at the end of this frame, building the whole scene at once.
  void LoadScene(int buildIndex);
  // Builds the scene one stage per frame; activation waits for allowSceneActivation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() const { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);
  Signal<Scene&> sceneLoaded;

  RoutineScheduler& routines() { return routines_; }
  uint64_t NextInstanceId() { return ++nextInstanceId_; }

  // Frame phases, called by the engine in this order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunEndOfFrame();
  void EndFrame();
  // Unloads everything; used at shutdown.
  void Shutdown();

  template <typename F>
  void ForEachScene(F&& f) const {
    if (persistent_) f(*persistent_);
    if (active_) f(*active_);
  }

 private:
  friend class Scene;
  void Enroll(Component& component);
  void Withdraw(Component& component);
  void WithdrawFixed(Component& component);
  void CompactUpdateList();
  void SwitchTo(std::unique_ptr<Scene> next);
  std::unique_ptr<Scene> Build(int buildIndex, bool held);

  struct PendingLoad {
    int buildIndex = -1;
    std::unique_ptr<Scene> scene;
    size_t nextStage = 0;
    std::shared_ptr<AsyncOperation> operation;
  };

  Engine& engine_;
  std::vector<std::pair<int, SceneDefinition>> definitions_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<Component*> updateList_;
  size_t updateHoles_ = 0;
  // The enrolled components with a FixedUpdate of their own, so a physics step calls no others.
  std::vector<Component*> fixedList_;
  size_t fixedHoles_ = 0;
  RoutineScheduler routines_;
  int syncLoadRequest_ = -1;
  std::unique_ptr<PendingLoad> pendingLoad_;
  uint64_t nextInstanceId_ = 0;
  int iterating_ = 0;
};

}  // namespace mageborn::engine
