#pragma once
// LayoutGroup: places the children of its object in sibling order. Children
// whose object is inactive take no place; every child needs a RectTransform.
// A group writes its children's anchors (to its upper left corner),
// anchoredPosition and, where it sets their size, sizeDelta. It runs whenever
// a child's rectangle is read or drawn, so its result is never stale.

#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/ui/ui_types.h"

namespace tp {

class GameObject;
class RectTransform;

class LayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  Padding padding;
  // Where the block of children sits when it is smaller than the padded area.
  Alignment childAlignment = Alignment::TopLeft;
  // Grows this element's own rectangle along the direction the children are
  // added in (down for vertical lists and grids, right for horizontal lists),
  // so a list inside a ScrollRect always holds all its children.
  bool fitToContent = false;

  // Places the children inside `rect`, this element's rectangle around its pivot.
  virtual void arrange(const UiRect& rect) = 0;
  // The size the children need, given this element's current size.
  virtual glm::vec2 preferredSize(glm::vec2 currentSize) const = 0;
  // The axis fitToContent grows: 0 width, 1 height.
  virtual int growAxis() const = 0;

  // The children that take part, in sibling order.
  std::vector<RectTransform*> layoutChildren() const;
  // Runs the enabled layout group of `parent`, if it has one, on its rectangle.
  static void arrangeChildrenOf(const GameObject& parent, const UiRect& rect);
  // The enabled layout group of `object` that chooses the object's own size, or null.
  static const LayoutGroup* fittingGroupOf(const GameObject& object);

 protected:
  // Puts a child's rectangle at `topLeft` (within this element's rect, y up) with `size`.
  static void putChild(RectTransform& child, const UiRect& rect, glm::vec2 topLeft, glm::vec2 size);
};

}  // namespace tp
