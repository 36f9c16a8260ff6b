/*
 * Collects the children that take part in a layout, picks the group in charge of an object and
 * writes child rectangles. The first enabled group among the components decides alone: if it does
 * not fit its content, later groups are not asked.
 */
#include "engine/ui/layout_group.h"

#include "engine/runtime/game_object.h"
#include "engine/ui/rect_transform.h"

namespace tp {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    GameObject* go = c->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* rt = go->getComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::arrangeChildrenOf(const GameObject& parent, const UiRect& rect) {
  for (const auto& c : parent.components()) {
    auto* g = dynamic_cast<LayoutGroup*>(c.get());
    if (g && g->enabled()) {
      g->arrange(rect);
      return;
    }
  }
}

const LayoutGroup* LayoutGroup::fittingGroupOf(const GameObject& object) {
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<const LayoutGroup*>(c.get());
    if (g && g->enabled()) return g->fitToContent ? g : nullptr;
  }
  return nullptr;
}

void LayoutGroup::putChild(RectTransform& child, const UiRect& rect, glm::vec2 topLeft, glm::vec2 size) {
  const glm::vec2 pivot = child.pivot();
  child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.setSizeDelta(size);
  // Finds the pivot from the upper left corner with y up: a 100 by 40 child with a centred pivot,
  // placed at the rectangle's own corner, gets the anchored position (50, -20).
  const glm::vec2 pivotPos{topLeft.x + size.x * pivot.x, topLeft.y - size.y + size.y * pivot.y};
  child.setAnchoredPosition(pivotPos - glm::vec2(rect.x, rect.yMax()));
}

}  // namespace tp
