#pragma once

#include "engine/ui/LayoutGroup.h"

namespace mageborn::engine {

// A row or a column of children, in sibling order (top to bottom, left to right).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Control: the group sets the child's size on that axis (its preferred size, or the whole
  // cross size when force-expanded). Force expand on the main axis shares out the spare room.
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Arrange() override;
  Vec2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

}  // namespace mageborn::engine
