#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/framework/PoolItem.h"

namespace mageborn {

// A first-in first-out pool of copies of one template. Items are either queued (inactive) or out
// (active); an item goes back when it is deactivated.
template <typename T>
class ObjectPool {
  static_assert(std::is_base_of_v<PoolItem, T>);

 public:
  using Template = engine::Resources::Builder;

  ObjectPool(engine::Scene& scene, Template templateBuilder, engine::Transform* parent, int initCount)
      : scene_(scene), template_(std::move(templateBuilder)), parent_(parent) {
    for (int i = 0; i < initCount; ++i) MakeItem();
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T& GetItem() {
    if (pool.empty()) MakeItem();
    T* item = pool.front();
    pool.pop_front();
    item->gameObject().SetActive(true);
    outPool[item->gameObject().instanceId()] = item;
    return *item;
  }

  void DisableAllObjects() {
    std::vector<T*> out;
    for (auto& [id, item] : outPool) out.push_back(item);
    for (T* item : out) item->gameObject().SetActive(false);
    outPool.clear();
  }

  // Makes copies up front until the pool holds `count` in all, so a fight never waits for one.
  void Prewarm(size_t count) {
    while (pool.size() + outPool.size() < count) MakeItem();
  }

  size_t queuedCount() const { return pool.size(); }
  size_t outCount() const { return outPool.size(); }
  template <typename F>
  void ForEachOut(F&& f) const {
    for (auto& [id, item] : outPool) f(*item);
  }

 private:
  void MakeItem() {
    engine::GameObject* copy;
    {
      engine::Scene::BuildScope scope(scene_);
      copy = &template_(scene_, parent_);
      copy->SetActive(false);
    }
    copy->transform().SetLocalPosition({0, 0});
    T* item = copy->template GetComponent<T>();
    // Set after deactivation, so a fresh copy's OnDisable cannot queue it twice.
    // The weak token keeps an item that outlives its pool (scene teardown order) from calling back.
    std::weak_ptr<int> alive = alive_;
    item->SetReturnEvent([this, alive](PoolItem& returned) {
      if (!alive.expired()) ReturnToPool(static_cast<T&>(returned));
    });
    pool.push_back(item);
  }

  void ReturnToPool(T& item) {
    if (outPool.erase(item.gameObject().instanceId()) > 0) pool.push_back(&item);
  }

  engine::Scene& scene_;
  Template template_;
  engine::Transform* parent_;
  std::deque<T*> pool;
  std::map<uint64_t, T*> outPool;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mageborn
