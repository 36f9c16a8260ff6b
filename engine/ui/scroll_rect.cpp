/*
 * Moves the content under a fixed viewport by dragging and gliding. Pointer calls move it at once
 * and add up the distance; LateUpdate turns that distance into a speed while the drag lasts and
 * uses up the speed afterwards. Each of these moves goes through moveContent, which shifts the
 * content, asks outOfBounds how far it must come back and corrects it in the same call.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tp {

namespace {
constexpr float kStopSpeed = 1.0f;  // reference pixels per second
}

float ScrollRect::screenScale() const {
  const RectTransform* rt = RectTransform::of(gameObject());
  const Canvas* c = rt ? rt->canvas() : nullptr;
  const float s = c ? c->mapping().scale : 1.0f;
  const glm::vec2 ws = RectTransform::placementOf(*gameObject()).scale;
  // The lower limit keeps the division in drag() finite when the list is scaled to zero.
  return std::max(s * std::abs(ws.y), 1e-4f);
}

glm::vec2 ScrollRect::outOfBounds() const {
  RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  const UiRect view = RectTransform::placementOf(*gameObject()).world();
  const UiRect box = c->placement().world();
  // The result is added to the content's position. With the viewport's top at 500 and taller
  // content whose top is at 450, fix.y is 50. Content larger than the viewport can leave a gap on
  // one side only, so one branch per axis is enough.
  glm::vec2 fix{0.0f};
  // Horizontal: the left edges meet when the content is narrower; else no gap on either side.
  if (box.width <= view.width)
    fix.x = view.x - box.x;
  else if (box.x > view.x)
    fix.x = view.x - box.x;
  else if (box.xMax() < view.xMax())
    fix.x = view.xMax() - box.xMax();
  // Vertical: the top edges meet when the content is shorter.
  if (box.height <= view.height)
    fix.y = view.yMax() - box.yMax();
  else if (box.yMax() < view.yMax())
    fix.y = view.yMax() - box.yMax();
  else if (box.y > view.y)
    fix.y = view.y - box.y;
  return fix;
}

void ScrollRect::moveContent(glm::vec2 by) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) by.x = 0.0f;
  if (!vertical) by.y = 0.0f;
  const Transform* parent = c->transform().parent();
  const glm::vec2 parentScale = parent ? RectTransform::placementOf(*parent->gameObject()).scale : glm::vec2(1.0f);
  const auto toLocal = [&](glm::vec2 v) {
    // anchoredPosition is measured in the parent's scaled space, so a canvas distance is divided
    // by that scale; a zero scale leaves it as it is.
    return glm::vec2(parentScale.x != 0.0f ? v.x / parentScale.x : v.x,
                     parentScale.y != 0.0f ? v.y / parentScale.y : v.y);
  };
  c->setAnchoredPosition(c->anchoredPosition() + toLocal(by));
  // Bounds are measured after the move, from a fresh placement, so the correction covers exactly
  // the overshoot.
  glm::vec2 fix = outOfBounds();
  // A locked axis is not corrected either; the content stays where it was put along it.
  if (!horizontal) fix.x = 0.0f;
  if (!vertical) fix.y = 0.0f;
  if (fix != glm::vec2(0.0f)) {
    c->setAnchoredPosition(c->anchoredPosition() + toLocal(fix));
    // Hitting a bound ends the glide along that axis.
    if (fix.x != 0.0f) velocity_.x = 0.0f;
    if (fix.y != 0.0f) velocity_.y = 0.0f;
  }
}

void ScrollRect::beginDrag(glm::vec2 screenPoint) {
  dragging_ = true;
  lastPointer_ = screenPoint;
  // Taking hold of the list stops a glide that is still running.
  velocity_ = glm::vec2(0.0f);
  dragMoved_ = glm::vec2(0.0f);
}

void ScrollRect::drag(glm::vec2 screenPoint) {
  // A drag without a press starts here with no movement, which avoids a jump from an old pointer
  // position.
  if (!dragging_) beginDrag(screenPoint);
  const glm::vec2 by = (screenPoint - lastPointer_) / screenScale();
  lastPointer_ = screenPoint;
  dragMoved_ += by;
  moveContent(by);
}

void ScrollRect::endDrag(glm::vec2 screenPoint) {
  // The last stretch still moves the content but no longer changes the speed, which is updated
  // only in LateUpdate during a drag.
  if (dragging_) drag(screenPoint);
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  const float dt = runtime().time().unscaledDeltaTime;
  // A move of 10 in 0.02 s is a speed of 500; at weight 0.2 a speed of 0 rises to 100 in that
  // frame. Holding the pointer still lets the speed sink, so a pause before release shortens the
  // glide.
  if (dragging_) {
    // The glide speed follows the drag, smoothed over a few frames.
    if (dt > 0.0f) velocity_ += (dragMoved_ / dt - velocity_) * std::min(1.0f, dt * 10.0f);
    dragMoved_ = glm::vec2(0.0f);
    return;
  }
  if (dt <= 0.0f) return;
  // The decay below never reaches zero by itself, so slow glides are cut off here.
  if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.0f);
  if (velocity_ != glm::vec2(0.0f)) {
    const glm::vec2 by = velocity_ * dt;
    // Raising the rate to dt makes the decay independent of the frame rate: at 0.135 a speed of
    // 1000 is 135 after one second, however many frames that took.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    moveContent(by);
  } else {
    moveContent(glm::vec2(0.0f));  // content that changed size stays in bounds
  }
}

void ScrollRect::OnDisable() {
  // Without this, a list disabled in mid-drag would still count as held when enabled again.
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  const UiRect view = RectTransform::placementOf(*gameObject()).world();
  const UiRect box = c->placement().world();
  glm::vec2 out{0.0f};
  if (box.width > view.width) out.x = std::clamp((view.x - box.x) / (box.width - view.width), 0.0f, 1.0f);
  // With a viewport 500 tall and content 800 tall whose top is 150 above the viewport's top, this
  // is 150 / 300 = 0.5. The size test also prevents division by zero.
  if (box.height > view.height) out.y = std::clamp((box.yMax() - view.yMax()) / (box.height - view.height), 0.0f, 1.0f);
  return out;
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
  const UiRect view = RectTransform::placementOf(*gameObject()).world();
  const UiRect box = c->placement().world();
  glm::vec2 by{0.0f};
  if (box.width > view.width) by.x = (view.x - p.x * (box.width - view.width)) - box.x;
  // Reverses the formula of normalizedPosition: 0.5 with 300 of overhang puts the content's top
  // 150 above the viewport's top. Content that fits gets no move here, and moveContent lines it up
  // with the start.
  if (box.height > view.height) by.y = (view.yMax() + p.y * (box.height - view.height)) - box.yMax();
  velocity_ = glm::vec2(0.0f);
  const bool h = horizontal, v = vertical;
  // moveContent drops movement on locked axes, so both are opened for this one call and restored
  // after it.
  horizontal = vertical = true;  // code may place the content on either axis
  moveContent(by);
  horizontal = h, vertical = v;
}

}  // namespace tp
