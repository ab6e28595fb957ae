#pragma once

#include "engine/core/Component.h"

namespace mageborn {

namespace engine {
class WorldText;
}

// The player's nickname in the world, above the mage's head.
class PlayerNickNameBoard : public engine::Component {
 public:
  explicit PlayerNickNameBoard(engine::WorldText& nameText) : nameText(&nameText) {}

  engine::WorldText* const nameText;

 protected:
  void Start() override;
};

}  // namespace mageborn
