/*
 * Works out where a UI element lies by recursion: placementOf climbs to the root, then places each
 * level on the way back down, running the parent's layout group before the child's fields are
 * read. No result is cached, so a getter, a rectangle or a position each repeats that walk. The
 * walk itself reads the raw fields, because calling a getter such as anchorMin() from inside
 * placeChild would start the walk again without end. The setters store values without a walk, and
 * a layout group may overwrite them on the next read.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace tp {

namespace {
// Placement of the canvas area itself: the reference rectangle around its centre.
UiPlacement canvasArea(glm::vec2 reference) {
  UiPlacement p;
  p.local = {-reference.x * 0.5f, -reference.y * 0.5f, reference.x, reference.y};
  return p;
}

// An element whose root has no canvas is mapped as if it sat on one of the reference size, which
// matches what rootPlacement assumes for it.
CanvasMapping mappingOf(const RectTransform& rt) {
  if (const Canvas* c = rt.canvas()) return c->mapping();
  return Canvas::mappingFor(Canvas::kReferenceSize, rt.runtime().screenWidth(), rt.runtime().screenHeight());
}
}  // namespace

// Inverse of toWorld. An axis scaled to 0 has no inverse, so it is divided by 1 instead, which
// keeps infinities and NaN out of the result.
glm::vec2 UiPlacement::toLocal(glm::vec2 worldPoint) const {
  const glm::vec2 s{scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
  return (worldPoint - origin) / s;
}

// A negative scale swaps the corners, so they are sorted again: local x 0..100 at scale -1 and
// origin 0 gives 0 and -100, returned as -100..0.
UiRect UiPlacement::world() const {
  const glm::vec2 a = toWorld(local.min());
  const glm::vec2 b = toWorld(local.max());
  return UiRect::fromMinMax(glm::min(a, b), glm::max(a, b));
}

RectTransform* RectTransform::create(std::string name, Transform* parent) {
  GameObject* go = GameObject::create(std::move(name));
  if (parent) go->transform().setParent(parent, false);
  return go->addComponent<RectTransform>();
}

RectTransform* RectTransform::of(const GameObject* object) {
  return object ? object->getComponent<RectTransform>() : nullptr;
}

// Reading a setting first lets the parent's layout group write it.
glm::vec2 RectTransform::anchorMin() const {
  placement();
  return anchorMin_;
}
glm::vec2 RectTransform::anchorMax() const {
  placement();
  return anchorMax_;
}
glm::vec2 RectTransform::sizeDelta() const {
  placement();
  return sizeDelta_;
}
glm::vec2 RectTransform::anchoredPosition() const {
  placement();
  return anchoredPosition_;
}

// With position 10, size 100 and pivot 0.5 the offsets are -40 and 60.
glm::vec2 RectTransform::offsetMin() const {
  placement();
  return anchoredPosition_ - sizeDelta_ * pivot_;
}
glm::vec2 RectTransform::offsetMax() const {
  placement();
  return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}
void RectTransform::setOffsetMin(glm::vec2 v) {
  const glm::vec2 change = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
}
// The mirror case: the size grows by the change and the position follows by the pivot's share, so
// offsetMin holds.
void RectTransform::setOffsetMax(glm::vec2 v) {
  const glm::vec2 change = v - (anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  sizeDelta_ = size;
  anchoredPosition_ = position;
}

// Uses the pivot as it is now; a pivot changed afterwards shifts the rectangle, so set it first.
void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin_ = glm::vec2(0.0f);
  anchorMax_ = glm::vec2(1.0f);
  // With the pivot anywhere, these offsets give the insets.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // Left 20 and right 10 with pivot 0.5 give sizeDelta -30 and position 5: the edges lie 5 + 15 =
  // 20 inside the left anchor and 15 - 5 = 10 inside the right one.
  anchoredPosition_ = {left * (1.0f - pivot_.x) - right * pivot_.x, bottom * (1.0f - pivot_.y) - top * pivot_.y};
}

// The fitting group is handed the size the anchors give and replaces only its own axis. Insets
// larger than the parent end at 0, not at a negative size.
glm::vec2 RectTransform::sizeIn(glm::vec2 parentSize) const {
  glm::vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  if (const LayoutGroup* g = LayoutGroup::fittingGroupOf(*gameObject())) {
    const int axis = g->growAxis();
    size[axis] = g->preferredSize(size)[axis];
  }
  return glm::max(size, glm::vec2(0.0f));
}

UiPlacement RectTransform::placeChild(const UiPlacement& parent, const GameObject& child) {
  RectTransform* rt = child.getComponent<RectTransform>();
  // The local scale of such an object is not applied either.
  if (!rt) return parent;  // a plain grouping object covers its parent exactly
  const glm::vec3 ls = child.transform().localScale();
  const glm::vec2 parentSize = parent.local.size();
  const glm::vec2 span = (rt->anchorMax_ - rt->anchorMin_) * parentSize;
  const glm::vec2 size = rt->sizeIn(parentSize);
  if (const LayoutGroup* g = LayoutGroup::fittingGroupOf(child)) {
    // Keep sizeDelta telling the truth when the content chose the size.
    const int axis = g->growAxis();
    // A child stretched over a parent 600 high whose content needs 900 gets sizeDelta 300, so span
    // plus sizeDelta is again the size drawn.
    rt->sizeDelta_[axis] = size[axis] - span[axis];
  }
  const glm::vec2 anchorLo = parent.local.min() + rt->anchorMin_ * parentSize;
  const glm::vec2 anchorHi = parent.local.min() + rt->anchorMax_ * parentSize;
  // The pivot also picks the point between the anchors that anchoredPosition counts from: anchors
  // at -500 and 500 with pivot 0.25 give -250.
  const glm::vec2 reference = anchorLo + (anchorHi - anchorLo) * rt->pivot_;
  UiPlacement p;
  p.origin = parent.toWorld(reference + rt->anchoredPosition_);
  p.scale = parent.scale * glm::vec2(ls.x, ls.y);
  p.local = {-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
  return p;
}

// For a canvas root only the reference resolution counts; a RectTransform or local scale on the
// same object is not read.
UiPlacement RectTransform::rootPlacement(const GameObject& root) {
  if (const Canvas* c = root.getComponent<Canvas>()) return canvasArea(c->referenceResolution);
  // A root that is no canvas (a template kept outside the scene) sits on an imagined canvas.
  return placeChild(canvasArea(Canvas::kReferenceSize), root);
}

UiPlacement RectTransform::placementOf(const GameObject& object) {
  // Placed from the root down, each parent arranging its children first; a UI
  // tree is shallow, so placing an element every frame allocates nothing.
  const Transform* parent = object.transform().parent();
  if (!parent) return rootPlacement(object);
  const UiPlacement p = placementOf(*parent->gameObject());
  // Has to run before placeChild, which reads the anchors, position and size this may write.
  LayoutGroup::arrangeChildrenOf(*parent->gameObject(), p.local);
  return placeChild(p, object);
}

UiPlacement RectTransform::placement() const {
  return placementOf(*gameObject());
}

UiRect RectTransform::rect() const {
  return placement().local;
}

glm::vec3 RectTransform::worldPosition() const {
  const glm::vec2 o = placement().origin / 100.0f;
  return {o.x, o.y, 0.0f};
}

void RectTransform::setWorldPosition(const glm::vec3& p) {
  // Runs the layout first, so the move below starts from the position the element really has.
  const UiPlacement now = placement();
  const glm::vec3 ls = transform().localScale();
  // The parent's scale turns a move on the canvas into a move of anchoredPosition.
  glm::vec2 parentScale = now.scale / glm::vec2(ls.x != 0.0f ? ls.x : 1.0f, ls.y != 0.0f ? ls.y : 1.0f);
  // Reached when the element or something above it is scaled to 0; the move is then taken
  // unscaled. Otherwise, under a parent scale of 2, a move of 1 canvas unit (100 reference pixels)
  // adds 50.
  if (parentScale.x == 0.0f) parentScale.x = 1.0f;
  if (parentScale.y == 0.0f) parentScale.y = 1.0f;
  const glm::vec2 move = glm::vec2(p.x, p.y) * 100.0f - now.origin;
  anchoredPosition_ += move / parentScale;
}

UiRect RectTransform::worldRect() const {
  const UiRect w = placement().world();
  return {w.x / 100.0f, w.y / 100.0f, w.width / 100.0f, w.height / 100.0f};
}

UiRect RectTransform::screenRect() const {
  const CanvasMapping m = mappingOf(*this);
  const UiRect w = placement().world();
  return UiRect::fromMinMax(m.toScreen(w.min()), m.toScreen(w.max()));
}

glm::vec2 RectTransform::screenCentre() const {
  return screenRect().centre();
}

// Looks only at the topmost object, so a Canvas further down the hierarchy is not found.
Canvas* RectTransform::canvas() const {
  Transform* t = &transform();
  while (t->parent()) t = t->parent();
  return t->gameObject()->getComponent<Canvas>();
}

}  // namespace tp
