#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e != nullptr && e->ignoreLayout) continue;
    if (RectTransform* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Vec2 LayoutGroup::PreferredSizeOf(const RectTransform& child) {
  const Rect r = child.rect();
  Vec2 size{r.width, r.height};
  if (const LayoutElement* e = child.GetComponent<LayoutElement>()) {
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

Rect LayoutGroup::InnerRect() const {
  const RectTransform* own = GetComponent<RectTransform>();
  const Rect r = own != nullptr ? own->rect() : Rect{};
  return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
          r.height - padding.top - padding.bottom};
}

void LayoutGroup::Place(RectTransform& child, const Rect& target) const {
  const RectTransform* own = GetComponent<RectTransform>();
  const Rect parent = own != nullptr ? own->rect() : Rect{};
  child.anchorMin = {0, 0};
  child.anchorMax = {0, 0};
  child.sizeDelta = {target.width, target.height};
  child.anchoredPosition = {target.x - parent.x + target.width * child.pivot.x,
                            target.y - parent.y + target.height * child.pivot.y};
}

void LayoutGroup::FitToContent() {
  if (!fitWidth && !fitHeight) return;
  RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  const Vec2 want = PreferredSize();
  if (fitWidth) own->SetSize(0, want.x);
  if (fitHeight) own->SetSize(1, want.y);
}

// Rows and columns share one routine: "main" is the stacking axis, "cross" the other.
namespace {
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
  float used = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    const Vec2 preferred = PreferredSizeOf(*child);
    const Rect current = child->rect();
    Vec2 size{current.width, current.height};
    if (controlMain) Axis(size, main) = AxisOf(preferred, main);
    if (controlCross) Axis(size, cross) = expandCross ? AxisOf(innerSize, cross) : AxisOf(preferred, cross);
    used += AxisOf(size, main);
    sizes.push_back(size);
  }
  float spare = AxisOf(innerSize, main) - used;
  if (controlMain && expandMain && spare > 0) {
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

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  const int n = std::max(count, 0);
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (n + rows - 1) / rows;
  } else {
    const float width = InnerRect().width;
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + columns - 1) / columns;
  }
  columns = std::max(columns, 1);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int columns = 1, rows = 0;
  GridShape(static_cast<int>(LayoutChildren().size()), columns, rows);
  const float w = static_cast<float>(columns) * cellSize.x + static_cast<float>(std::max(columns - 1, 0)) * spacing.x;
  const float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  int columns = 1, rows = 0;
  GridShape(static_cast<int>(children.size()), columns, rows);
  const Rect inner = InnerRect();
  const int usedColumns = std::min(columns, static_cast<int>(children.size()));
  const float blockW = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
  const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  const float left = inner.x + std::max(0.0f, inner.width - blockW) * AlignX();
  const float top = inner.yMax() - std::max(0.0f, inner.height - blockH) * AlignY();
  for (size_t i = 0; i < children.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    const Rect target{left + static_cast<float>(column) * (cellSize.x + spacing.x),
                      top - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y};
    Place(*children[i], target);
  }
}

}  // namespace mageborn::engine
