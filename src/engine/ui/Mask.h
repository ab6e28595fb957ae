#pragma once

#include "engine/core/Component.h"

namespace mageborn::engine {

// Clips the object's children to its rect, for drawing and for the pointer alike, so a scroll
// list's hidden rows cannot be pressed.
class Mask : public Component {
 public:
  // Whether the masking object's own graphic is drawn (a bare viewport usually hides it).
  bool showMaskGraphic = true;
};

}  // namespace mageborn::engine
