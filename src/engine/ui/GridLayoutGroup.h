#pragma once

#include "engine/ui/LayoutGroup.h"

namespace mageborn::engine {

// Equal cells filled row by row from the top-left (inventories, reward lists).
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize() const override;
  // Columns and rows for a child count, given the current width.
  void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace mageborn::engine
