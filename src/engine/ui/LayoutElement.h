#pragma once

#include "engine/core/Component.h"

namespace mageborn::engine {

// What a child asks of the layout group above it. A negative preferred size means "my current
// size"; ignoreLayout takes the child out of the group's flow (a badge on a list row).
class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

}  // namespace mageborn::engine
