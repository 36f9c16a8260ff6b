#pragma once
// ScrollRect: a scrolling list. Its own rectangle is the viewport: its
// children are drawn only inside it and take presses only there. `content`
// (a child, usually with a layout group that fits its content) is dragged with
// the pointer, glides on after release and slows down, and is always kept
// inside its bounds: never pulled past its first or last child. Dragging
// works on any raycast target in the list, buttons included.

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"

namespace tp {

class RectTransform;

class ScrollRect final : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Share of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;

  // 0 shows the start (top, or left), 1 the end (bottom, or right) of the
  // content; 0 as well when the content fits the viewport.
  glm::vec2 normalizedPosition() const;
  void setNormalizedPosition(glm::vec2 p);
  glm::vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return dragging_; }

  // Dragging in screen pixels; OnPointer* call these, and buttons in the list
  // hand their presses over once they move.
  void beginDrag(glm::vec2 screenPoint);
  void drag(glm::vec2 screenPoint);
  void endDrag(glm::vec2 screenPoint);

  void OnPointerDown(const PointerEventData& e) override { beginDrag(e.position); }
  void OnPointerDrag(const PointerEventData& e) override { drag(e.position); }
  void OnPointerUp(const PointerEventData& e) override { endDrag(e.position); }
  void LateUpdate() override;
  void OnDisable() override;

 private:
  float screenScale() const;
  // Moves the content by a canvas distance (reference pixels), kept inside its bounds.
  void moveContent(glm::vec2 by);
  // Canvas distance that brings the content back inside its bounds.
  glm::vec2 outOfBounds() const;

  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
  glm::vec2 velocity_{0.0f};   // reference pixels per second
  glm::vec2 dragMoved_{0.0f};  // since the last frame
};

}  // namespace tp
