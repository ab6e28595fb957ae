/*
 * Stacks children along one axis and aligns them on the other, with the axis picked by vertical_.
 * PreferredSize adds up the children on the main axis and takes the largest on the cross axis.
 * Arrange first settles every child's size, then shares out or aligns the spare room, and only
 * then places the children, since the starting point depends on the total.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

// Rows and columns share one routine: "main" is the stacking axis, "cross" the other.
namespace {
// Returns a reference so that callers can write to the chosen axis; AxisOf is the read-only form,
// which also takes temporaries.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  Vec2 total;
  int n = 0;
  for (RectTransform* child : LayoutChildren()) {
    const Vec2 p = PreferredSizeOf(*child);
    Axis(total, main) += AxisOf(p, main);
    Axis(total, cross) = std::max(AxisOf(total, cross), AxisOf(p, cross));
    ++n;
  }
  // Spacing goes between children only, so it is left out for a single child or none.
  if (n > 1) Axis(total, main) += spacing * static_cast<float>(n - 1);
  return {total.x + padding.left + padding.right, total.y + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const int main = vertical_ ? 1 : 0;
  const int cross = 1 - main;
  const Rect inner = InnerRect();
  const Vec2 innerSize{inner.width, inner.height};
  const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  std::vector<Vec2> sizes;
  // The early return for an empty list keeps size() - 1 from wrapping around.
  float used = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    const Vec2 preferred = PreferredSizeOf(*child);
    const Rect current = child->rect();
    // An axis the group doesn't control keeps the child's current size, and its LayoutElement's
    // preferred size is ignored there.
    Vec2 size{current.width, current.height};
    if (controlMain) Axis(size, main) = AxisOf(preferred, main);
    if (controlCross) Axis(size, cross) = expandCross ? AxisOf(innerSize, cross) : AxisOf(preferred, cross);
    used += AxisOf(size, main);
    sizes.push_back(size);
  }
  float spare = AxisOf(innerSize, main) - used;
  if (controlMain && expandMain && spare > 0) {
    // With 320 of room, three children of 80 and spacing 10, used is 260 and spare is 60, so each
    // child grows by 20 to 100. Spare is then zeroed so that alignment doesn't shift a row that
    // already fills the rect.
    const float share = spare / static_cast<float>(children.size());
    for (Vec2& s : sizes) Axis(s, main) += share;
    spare = 0;
  }
  const float alignMain = vertical_ ? AlignY() : AlignX();
  const float alignCross = vertical_ ? AlignX() : AlignY();
  // Rows run down from the top, columns right from the left edge.
  float cursor = std::max(0.0f, spare) * alignMain;
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    Rect target{0, 0, s.x, s.y};
    // Not clamped, unlike the main axis: a child larger than the cross size gives a negative
    // value, so when centred it sticks out equally on both sides.
    const float crossFree = AxisOf(innerSize, cross) - AxisOf(s, cross);
    if (vertical_) {
      target.y = inner.yMax() - cursor - s.y;
      target.x = inner.x + crossFree * alignCross;
    } else {
      target.x = inner.x + cursor;
      // Upper alignment sits at the top: alignCross 0 means the highest y.
      target.y = inner.y + crossFree * (1 - alignCross);
    }
    Place(*children[i], target);
    cursor += AxisOf(s, main) + spacing;
  }
}

}  // namespace mageborn::engine
