#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace mageborn {

// Destroys its object a fixed time after it starts; 0 keeps it.
class SelfDestruct : public engine::Component {
 public:
  const float selfdestruct_in = 4.0f;

 protected:
  void Start() override {
    if (selfdestruct_in != 0.0f) scene().Destroy(gameObject(), selfdestruct_in);
  }
};

}  // namespace mageborn
