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
  // The subtree is drawn as a rehearsal (see Renderer::SetRehearsing): laid out and made ready
  // to show, but nothing reaches the screen. Turn blocksRaycasts off with it.
  bool rehearse = false;
};

}  // namespace mageborn::engine
