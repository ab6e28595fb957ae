/*
 * Owns game objects and moves their components through waking, enabling, disabling and
 * destruction. CreateGameObject and Activate both lead to Reconcile, which either queues the
 * object, while a build scope is open or the scene is not activated, or brings its components and
 * children up to date. Destroy only marks and queues; DestroyPendingNow later hands the objects to
 * TearDown, which works from the leaves up. The flags awake_, enabledCalled_ and destroying_ keep
 * callbacks from repeating when one of them re-enters this code.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneManager.h"

namespace mageborn::engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : manager_(manager), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

size_t Scene::componentCount() const {
  size_t n = 0;
  for (const auto& object : objects_) n += object->components().size();
  return n;
}

Engine& Scene::engine() const { return manager_.engine(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), manager_.NextInstanceId()));
  GameObject& object = *objects_.back();
  roots_.push_back(&object.transform());
  if (parent != nullptr) object.transform().SetParent(parent, false);
  Reconcile(object);
  return object;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // Not marked as destroying yet, so the object can still be found until the delay runs out; the
    // Ref allows for it being destroyed earlier by other means.
    delayedDestroys_.push_back({Ref<GameObject>(&object), delaySeconds});
    return;
  }
  if (object.destroying_) return;
  object.destroying_ = true;
  pendingDestroy_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponentDestroy_.push_back(&component);
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && !o->destroying_ && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->tag() == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag() == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

void Scene::AddRoot(GameObject& object) { roots_.push_back(&object.transform()); }

void Scene::RemoveRoot(GameObject& object) { std::erase(roots_, &object.transform()); }

void Scene::SetRootIndex(GameObject& object, size_t index) {
  RemoveRoot(object);
  // The index is clamped after the removal: with three roots, moving one to index 9 gives min(9,
  // 2) = 2, the last place.
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), &object.transform());
}

void Scene::AddSystem(std::unique_ptr<SceneSystem> system) {
  systems_.push_back(std::move(system));
  // Stable, so systems of equal order stay in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0 && scene_.activated_) scene_.Activate();
}

void Scene::Activate() {
  activated_ = true;
  // Waking one object may build more; keep going until nothing waits.
  while (!builtWhileHeld_.empty()) {
    std::vector<GameObject*> held;
    // A callback may open a build scope and queue more objects; swapping keeps that from changing
    // the list being walked.
    held.swap(builtWhileHeld_);
    // Reconcile is idempotent, so an object listed twice is harmless. Objects destroyed
    // meanwhile are still owned until the frame ends.
    for (GameObject* o : held) Reconcile(*o);
  }
}

void Scene::Reconcile(GameObject& object) {
  if (buildDepth_ > 0 || !activated_) {
    builtWhileHeld_.push_back(&object);
    return;
  }
  bool live = object.activeInHierarchy() && !tearingDown_;
  auto& comps = object.components_;
  // Indexed because a callback may add components and reallocate the vector. Waking has its own
  // pass so that OnEnable can rely on siblings that have already run Awake.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (live && !c.awake_ && !c.destroying_) {
      c.awake_ = true;
      c.Awake();
      // Awake may deactivate its own object, and the components after it must then stay asleep.
      live = object.activeInHierarchy() && !tearingDown_;
    }
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    bool want = live && c.enabled_ && c.awake_ && !c.destroying_;
    if (want && !c.enabledCalled_) {
      // Set before the callback, so a nested Reconcile of this object does not enable the
      // component twice.
      c.enabledCalled_ = true;
      manager_.Enroll(c);
      c.OnEnable();
    } else if (!want && c.enabledCalled_) {
      c.enabledCalled_ = false;
      manager_.Withdraw(c);
      c.OnDisable();
    }
    // Only an inactive object loses its routines here; a component that is merely disabled keeps
    // them running.
    if (!live) manager_.routines().StopAll(&c);
  }
  // Children may be added or removed by the callbacks above; walk a copy.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) Reconcile(child->gameObject());
}

void Scene::ProcessDelayedDestroys(float dt) {
  for (auto& d : delayedDestroys_) {
    d.remaining -= dt;
    if (d.remaining <= 0.0f) {
      if (GameObject* o = d.object.get()) Destroy(*o);
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.remaining <= 0.0f || !d.object; });
}

void Scene::DestroyPendingNow() {
  // Loops because OnDisable and OnDestroy may queue further destroys.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) {
      GameObject& owner = c->gameObject();
      if (owner.destroying_) continue;  // goes with its object below
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        manager_.Withdraw(*c);
        c->OnDisable();
      }
      manager_.routines().StopAll(c);
      if (c->awake_) c->OnDestroy();
      c->subscriptions_.Clear();
      std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<Ref<GameObject>> objects;
    // Tearing down a parent frees its children, which may be queued themselves, so the objects are
    // held by Ref and checked before use.
    for (GameObject* o : pendingDestroy_) objects.emplace_back(o);
    pendingDestroy_.clear();
    for (auto& ref : objects) {
      if (GameObject* o = ref.get()) TearDown(*o);
    }
  }
}

void Scene::TearDown(GameObject& object) {
  object.destroying_ = true;
  // A copy, because the child's TearDown erases it from this object's children_.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) TearDown(child->gameObject());
  for (auto& c : object.components_) {
    c->destroying_ = true;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      manager_.Withdraw(*c);
      c->OnDisable();
    }
  }
  // Starts after the first pass, so OnDestroy finds the object's components already disabled.
  for (auto& c : object.components_) {
    manager_.routines().StopAll(c.get());
    if (c->awake_) c->OnDestroy();
    c->subscriptions_.Clear();
  }
  if (Transform* parent = object.transform().parent()) {
    std::erase(parent->children_, &object.transform());
    object.transform().parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  std::erase(builtWhileHeld_, &object);
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != objects_.end()) {
    // Components go before the object so their destructors can still reach it.
    (*it)->components_.clear();
    objects_.erase(it);
  }
}

void Scene::DestroyAll() {
  // Makes Reconcile treat objects as not live, so nothing created or touched by a callback wakes
  // during the teardown.
  tearingDown_ = true;
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  while (!roots_.empty()) TearDown(roots_.back()->gameObject());
  objects_.clear();
  // Systems go after the objects, whose OnDisable and OnDestroy may still use them.
  systems_.clear();
  tearingDown_ = false;
}

std::unique_ptr<GameObject> Scene::TakeObject(GameObject& object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == objects_.end()) return nullptr;
  // Moves ownership only; roots_ is left for the caller to adjust.
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

void Scene::AdoptObject(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

}  // namespace mageborn::engine
