#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// The start scene's own settings.
class PreScene : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace mageborn
