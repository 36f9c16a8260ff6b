/*
 * Places children one after another, downwards when vertical_ is set and to the right otherwise.
 * childSizes supplies the sizes for both preferredSize and arrange, so the reported length and the
 * arranged length follow the same rules.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace tp {

// Returns one size per child, in the same order, so arrange can pair them by index. Stretching
// replaces just the size across the list; padding wider than the element gives 0 instead of a
// negative size.
std::vector<glm::vec2> LinearLayoutGroup::childSizes(const std::vector<RectTransform*>& children,
                                                     glm::vec2 size) const {
  const int across = vertical_ ? 0 : 1;
  const float room =
      std::max(0.0f, vertical_ ? size.x - padding.left - padding.right : size.y - padding.top - padding.bottom);
  std::vector<glm::vec2> out;
  out.reserve(children.size());
  for (RectTransform* c : children) {
    glm::vec2 s = c->sizeIn(size);
    if (stretchChildren) s[across] = room;
    out.push_back(s);
  }
  return out;
}

glm::vec2 LinearLayoutGroup::preferredSize(glm::vec2 currentSize) const {
  const auto children = layoutChildren();
  const auto sizes = childSizes(children, currentSize);
  const int along = vertical_ ? 1 : 0;
  float total = 0.0f;
  for (const glm::vec2& s : sizes) total += s[along];
  // The check matters for an empty list: size() - 1 is unsigned and would wrap to a huge number.
  // arrange returns early for the same case.
  if (sizes.size() > 1) total += spacing * static_cast<float>(sizes.size() - 1);
  glm::vec2 out = currentSize;
  out[along] = total + (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
  return out;
}

void LinearLayoutGroup::arrange(const UiRect& rect) {
  const auto children = layoutChildren();
  if (children.empty()) return;
  const auto sizes = childSizes(children, rect.size());
  const UiRect area{rect.x + padding.left, rect.y + padding.bottom, rect.width - padding.left - padding.right,
                    rect.height - padding.top - padding.bottom};
  const int along = vertical_ ? 1 : 0;
  float total = spacing * static_cast<float>(sizes.size() - 1);
  for (const glm::vec2& s : sizes) total += s[along];
  const float hf = horizontalFactor(childAlignment);
  // The share of spare height left above the block: a block of 200 in an area of 300 with a factor
  // of 0.5 starts 50 below the top.
  const float vf = verticalFactor(childAlignment);
  // Start of the block along the list, then each child's place across it.
  float cursor = vertical_ ? area.yMax() - (area.height - total) * vf : area.x + (area.width - total) * hf;
  for (size_t i = 0; i < children.size(); ++i) {
    const glm::vec2 s = sizes[i];
    glm::vec2 topLeft;
    if (vertical_) {
      topLeft = {area.x + (area.width - s.x) * hf, cursor};
      // With y up the list moves down by subtracting: a child 40 high and spacing 10 take the
      // cursor from 300 to 250.
      cursor -= s.y + spacing;
    } else {
      topLeft = {cursor, area.yMax() - (area.height - s.y) * vf};
      cursor += s.x + spacing;
    }
    putChild(*children[i], rect, topLeft, s);
  }
}

}  // namespace tp
