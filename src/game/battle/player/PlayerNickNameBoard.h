#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class WorldText;
}

// The player's nickname in the world, above the mage's head.
class PlayerNickNameBoard : public engine::Component {
 public:
  engine::WorldText* nameText = nullptr;

 protected:
  void Start() override;
};

}  // namespace mageborn
