/*
 * Holds one node of the scene tree with its components, and finds components by type. Lookups use
 * dynamic_cast, so asking for a base class also finds derived ones, and the first match in list
 * order wins. The child searches go down through the transform's children and the parent search
 * goes up, both built on the single-object lookups. The object owns its components, so the
 * pointers and references it hands out are borrowed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace mageborn::engine {

class Scene;

// A scene object: name, tag, layer (0..31), active flag, transform and components.
// Created and destroyed through its Scene; destruction takes effect at the end of the frame.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, uint64_t instanceId);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  uint64_t instanceId() const { return instanceId_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroying_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties the unique_ptr; the component itself keeps its heap address,
    // so the reference stays good.
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      // A component marked as being destroyed is still in the list but is passed over, so a later
      // one of the same type can be found instead.
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroying_) out.push_back(t);
    }
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Tested again at each level, so an inactive child hides its whole subtree. The search is
    // depth first: this object, then the first child with all its descendants, then the next
    // child.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    // Starts with this object and, unlike the child searches, takes no account of active flags.
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // The raw list, which may include components being destroyed that GetComponent would skip.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Lets a holder of a raw pointer check whether the object still exists. Locking it does not keep
  // the object alive, as it owns only a dummy int.
  std::weak_ptr<const void> lifetime() const { return alive_; }

 private:
  friend class Scene;
  friend class SceneManager;

  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    // Every level appends to the same vector, so parents come before their children in the result.
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint64_t instanceId_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // Declared after components_ and so destroyed before it: unless someone holds a lock, lifetime
  // handles have expired by the time component destructors run.
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool dontDestroyOnLoad_ = false;
};

}  // namespace mageborn::engine

// Defined here because it needs the complete GameObject. It relies on object_, which Attach sets
// after construction, so a component's constructor is too early to call it.
template <typename T>
T* mageborn::engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
