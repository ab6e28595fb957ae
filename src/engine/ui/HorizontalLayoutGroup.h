#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace mageborn::engine {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace mageborn::engine
