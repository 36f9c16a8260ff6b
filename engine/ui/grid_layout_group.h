#pragma once
// GridLayoutGroup: children in cells of cellSize, row by row from the upper
// left, `spacing` apart. The number of columns fits the width unless a fixed
// column (or row) count is given.

#include "engine/ui/layout_group.h"

namespace tp {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void arrange(const UiRect& rect) override;
  glm::vec2 preferredSize(glm::vec2 currentSize) const override;
  int growAxis() const override { return constraint == Constraint::FixedRowCount ? 0 : 1; }

 private:
  // Columns and rows used for `count` children in a rectangle of `size`.
  glm::ivec2 gridFor(int count, glm::vec2 size) const;
};

}  // namespace tp
