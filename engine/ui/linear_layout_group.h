#pragma once
// LinearLayoutGroup: children one after another, top to bottom (vertical) or
// left to right (horizontal), `spacing` reference pixels apart. Each child
// keeps its own size along the list; across it, it keeps its size too unless
// stretchChildren makes it as wide (or as tall) as the padded area.

#include "engine/ui/layout_group.h"

namespace tp {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool stretchChildren = false;

  void arrange(const UiRect& rect) override;
  glm::vec2 preferredSize(glm::vec2 currentSize) const override;
  int growAxis() const override { return vertical_ ? 1 : 0; }

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  // Sizes of the children inside a rectangle of `size`.
  std::vector<glm::vec2> childSizes(const std::vector<RectTransform*>& children, glm::vec2 size) const;
  bool vertical_ = true;
};

}  // namespace tp
