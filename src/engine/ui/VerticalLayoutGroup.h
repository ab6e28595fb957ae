#pragma once

#include "engine/ui/LayoutGroup.h"

namespace mageborn::engine {

// Children stacked top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace mageborn::engine
