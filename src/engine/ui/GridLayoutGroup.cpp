/*
 * Works out the cells of a grid and moves each child into its own. GridShape turns a child count
 * into columns and rows, and both PreferredSize and Arrange start from it, so measuring and
 * placing agree on the shape. Arrange then aligns the filled block inside the padded rect and
 * hands each child its cell through Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace mageborn::engine {

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  const int n = std::max(count, 0);
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Rounds up, so 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (n + rows - 1) / rows;
  } else {
    const float width = InnerRect().width;
    // One spacing is added to the width because the last column has no gap after it: cells of 100
    // with spacing 10 in a width of 320 give 330 / 110 = 3 columns. The 0.001 keeps an exact fit
    // from losing a column to rounding.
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
  // Only filled columns count for alignment, so 2 children in a 5-column grid are centred as a
  // block of 2.
  const int usedColumns = std::min(columns, static_cast<int>(children.size()));
  const float blockW = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
  const float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  const float left = inner.x + std::max(0.0f, inner.width - blockW) * AlignX();
  // Canvas y runs up, so rows hang from yMax. A block taller than the rect stays at the top and
  // runs out below.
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
