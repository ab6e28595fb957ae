/*
 * Changes an object's active flag and component list, and calls the scene's Reconcile after each
 * such change so that the scene can respond.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace mageborn::engine {

GameObject::GameObject(Scene& scene, std::string name, uint64_t instanceId)
    : scene_(&scene), name_(std::move(name)), instanceId_(instanceId), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // Starts at the object itself, so one inactive ancestor at any height is enough to give false.
  for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->Reconcile(*this);
}

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Set before Reconcile, since Component::GetComponent follows this pointer.
  component->object_ = this;
  components_.push_back(std::move(component));
  scene_->Reconcile(*this);
}

}  // namespace mageborn::engine
