#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/framework/MissingSingleton.h"

namespace mageborn {

// A scene component reachable as T::Instance() while it exists. The last one created wins.
// With dontDestroy (the default) a root object survives scene changes.
template <typename T>
class SingletonComponent : public engine::Component {
 public:
  // Stops the program, naming T, when none exists.
  static T& Instance() {
    if (ms_Instance == nullptr) FailMissingSingleton(ClassNameOf<T>());
    return *ms_Instance;
  }
  // Only where going without one is a normal case (say why at the call): a scene or test that
  // does not build it, or a call that may come after it was destroyed.
  static T* InstanceOrNull() { return ms_Instance; }
  static bool IsInstance() { return ms_bInstance; }

  virtual void WhenEnemyDead() {}

 protected:
  explicit SingletonComponent(bool dontDestroy = true) : m_DontDestroy(dontDestroy) {}

  void Awake() override {
    ms_Instance = static_cast<T*>(this);
    ms_bInstance = true;
    if (m_DontDestroy && transform().parent() == nullptr) scene().manager().DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // Only the registered one clears the registration, so destroying an older duplicate
    // does not orphan the live instance.
    if (ms_Instance == this) {
      ms_Instance = nullptr;
      ms_bInstance = false;
    }
  }

  bool m_DontDestroy;

 private:
  static inline T* ms_Instance = nullptr;
  static inline bool ms_bInstance = false;
};

}  // namespace mageborn
