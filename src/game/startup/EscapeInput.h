#pragma once

#include "engine/core/Component.h"

namespace mageborn {

// Reads the back key (Escape) and hands it to the quit popup's manager.
class EscapeInput : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace mageborn
