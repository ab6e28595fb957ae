#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace mageborn::engine {

// Children stacked top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace mageborn::engine
