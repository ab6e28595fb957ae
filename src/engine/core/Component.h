#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/reactive/Subscription.h"

namespace mageborn::engine {

class Engine;
class GameObject;
class Input;
class Random;
class Scene;
class Time;
class Transform;
class Collider2D;
struct Collision2D;

// Behaviour attached to a game object. The scene calls the lifecycle methods:
// Awake once when the object first becomes active, OnEnable/OnDisable as it is switched,
// Start before the first Update, Update/LateUpdate each frame, FixedUpdate each physics step,
// OnDestroy once at the end of the frame in which it was destroyed.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Time& time() const;
  Random& random() const;
  Input& input() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledCalled_; }
  bool destroyed() const { return destroying_; }

  template <typename T>
  T* GetComponent() const;

  // Routines live until they end, are stopped, or this component is destroyed or its object
  // deactivated. Starting one on an inactive object does nothing and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Keeps a subscription until this component is destroyed.
  void Own(Subscription subscription) { subscriptions_.Add(std::move(subscription)); }

  // Lets holders tell whether this component still exists.
  std::weak_ptr<const void> lifetime() const { return alive_; }

  // Contact callbacks, sent by the physics world after each fixed step to every component of
  // the objects involved.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // The base has nothing to do each physics step and takes the component off that list.
  virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;

  GameObject* object_ = nullptr;
  SubscriptionBag subscriptions_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
  size_t updateSlot_ = static_cast<size_t>(-1);
  size_t fixedSlot_ = static_cast<size_t>(-1);
  bool wantsFixedUpdate_ = true;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroying_ = false;
};

// A non-owning reference that reads null once its target is gone.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target) {  // NOLINT: implicit on purpose, like a pointer
    if (target != nullptr) alive_ = target->lifetime();
  }
  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void Reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> alive_;
};

}  // namespace mageborn::engine

// Component::GetComponent needs the whole GameObject; it is defined there.
#include "engine/core/GameObject.h"
