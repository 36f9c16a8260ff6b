/*
 * Lays children out in equal cells and reports the space they take. preferredSize and arrange both
 * take their column and row counts from gridFor, so for the same size the reported space matches
 * the cells filled. Positions are worked out with y up, so later rows are reached by subtracting,
 * and putChild writes them into the children.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace tp {

glm::ivec2 GridLayoutGroup::gridFor(int count, glm::vec2 size) const {
  if (count <= 0) return {0, 0};
  const int fixed = std::max(1, constraintCount);
  int cols = 1;
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = fixed;
    rows = (count + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    cols = (count + rows - 1) / rows;
  } else {
    // The last column needs no gap after it, so one spacing is added to the room: width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3 columns.
    const float room = size.x - padding.left - padding.right + spacing.x;
    const float step = cellSize.x + spacing.x;
    // The small addition keeps an exact fit from being rounded down to one column fewer.
    cols = step > 0.0f ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : count;
    rows = (count + cols - 1) / cols;
  }
  // Unused columns or rows are dropped, so alignment works on the cells in use: 2 children with 5
  // fixed columns give a 2 by 1 grid.
  return {std::min(cols, count), std::min(rows, count)};
}

glm::vec2 GridLayoutGroup::preferredSize(glm::vec2 currentSize) const {
  const glm::ivec2 g = gridFor(static_cast<int>(layoutChildren().size()), currentSize);
  glm::vec2 out = currentSize;
  const int axis = growAxis();
  const int n = g[axis];
  const float cells = n > 0 ? static_cast<float>(n) * cellSize[axis] + static_cast<float>(n - 1) * spacing[axis] : 0.0f;
  out[axis] = cells + (axis == 1 ? padding.top + padding.bottom : padding.left + padding.right);
  return out;
}

void GridLayoutGroup::arrange(const UiRect& rect) {
  const auto children = layoutChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const glm::ivec2 g = gridFor(count, rect.size());
  const UiRect area{rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
                    rect.height - padding.top - padding.bottom};
  const glm::vec2 block{static_cast<float>(g.x) * cellSize.x + static_cast<float>(g.x - 1) * spacing.x,
                        static_cast<float>(g.y) * cellSize.y + static_cast<float>(g.y - 1) * spacing.y};
  const float left = area.x + (area.width - block.x) * horizontalFactor(childAlignment);
  const float top = area.yMax() - (area.height - block.y) * verticalFactor(childAlignment);
  // A fixed row count fills column by column: with 2 rows, child 3 lands in column 1, row 1.
  const bool byColumns = constraint == Constraint::FixedRowCount;
  for (int i = 0; i < count; ++i) {
    const int col = byColumns ? i / g.y : i % g.x;
    const int row = byColumns ? i % g.y : i / g.x;
    const glm::vec2 topLeft{left + static_cast<float>(col) * (cellSize.x + spacing.x),
                            top - static_cast<float>(row) * (cellSize.y + spacing.y)};
    putChild(*children[static_cast<size_t>(i)], rect, topLeft, cellSize);
  }
}

}  // namespace tp
