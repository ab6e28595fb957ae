#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// Quits at once while the back key is held: for screens that have no quit popup to ask first.
class Exit : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace mageborn
