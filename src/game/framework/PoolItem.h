#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace mageborn {

// A pooled object hands itself back to its pool whenever it is deactivated; deactivation is the
// only way callers return it.
class PoolItem : public engine::Component {
 public:
  void SetReturnEvent(std::function<void(PoolItem&)> callback) { returnToPool = std::move(callback); }
  void ReturnToPool() {
    if (returnToPool) returnToPool(*this);
  }

 protected:
  void OnDisable() override { ReturnToPool(); }

 private:
  std::function<void(PoolItem&)> returnToPool;
};

}  // namespace mageborn
