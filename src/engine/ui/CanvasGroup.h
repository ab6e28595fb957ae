#pragma once

#include "engine/core/Component.h"

namespace mageborn::engine {

// Fades, disables or hides from the pointer a whole subtree at once (a popup fading in, a
// locked menu). Values multiply down the tree unless ignoreParentGroups is set.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace mageborn::engine
