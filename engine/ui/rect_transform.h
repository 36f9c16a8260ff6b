#pragma once
// RectTransform: the rectangle of a UI element, a component beside its
// object's Transform. The Transform keeps the hierarchy (parent, children,
// sibling order: later siblings draw on top) and its local scale scales the
// element and its children around the pivot; its position and rotation are not
// used by the UI.
//
// Units
// - anchoredPosition, sizeDelta, offsets and rect() are reference pixels of the
//   canvas layout (1080 x 1920), y up.
// - World positions are canvas units: 1/100 of a reference pixel, origin at the
//   centre of the canvas, x right, y up. The canvas spans x -5.4..5.4 and
//   y -9.6..9.6. worldPosition() is where the pivot is.
//
// Rectangles are worked out from the parent's rectangle whenever they are read,
// after the parent's layout group has placed its children, so a position read
// right after a child was added or moved in the sibling order is already final.
// An object under a canvas without a RectTransform covers its parent's rectangle.

#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/ui/ui_types.h"

namespace tp {

class Canvas;
class GameObject;
class Transform;

// Where an element is: its pivot and scale on the canvas and its rectangle around the pivot.
struct UiPlacement {
  glm::vec2 origin{0.0f};  // the pivot, reference pixels from the canvas centre
  glm::vec2 scale{1.0f};   // product of the local scales down to this element
  UiRect local;            // the rectangle relative to the pivot, before scaling

  glm::vec2 toWorld(glm::vec2 localPoint) const { return origin + localPoint * scale; }
  glm::vec2 toLocal(glm::vec2 worldPoint) const;
  // The rectangle on the canvas, reference pixels from the canvas centre.
  UiRect world() const;
};

class RectTransform final : public Component {
 public:
  // A new object with a RectTransform under `parent` (null makes a root); the
  // parent's world position plays no part, the element keeps its own values.
  static RectTransform* create(std::string name, Transform* parent = nullptr);
  // The RectTransform of an object, or null.
  static RectTransform* of(const GameObject* object);

  // --- the rectangle's settings. Reading them first lets a parent's layout
  // group place this element, so they show the values it is drawn with.
  // Anchors: fractions of the parent's rectangle (0,0 lower left, 1,1 upper right).
  glm::vec2 anchorMin() const;
  glm::vec2 anchorMax() const;
  void setAnchorMin(glm::vec2 v) { anchorMin_ = v; }
  void setAnchorMax(glm::vec2 v) { anchorMax_ = v; }
  void setAnchors(glm::vec2 min, glm::vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  // The point the element's position and scale refer to, as a fraction of its own rectangle.
  glm::vec2 pivot() const { return pivot_; }
  void setPivot(glm::vec2 v) { pivot_ = v; }
  // Size beyond the span of the anchors (the whole size when both anchors meet).
  glm::vec2 sizeDelta() const;
  void setSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
  // The pivot relative to the anchors' reference point.
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
  // Lower left and upper right corners relative to the lower left and upper right anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void setOffsetMin(glm::vec2 v);
  void setOffsetMax(glm::vec2 v);

  // Shorthands for scene data.
  // Anchors and pivot at one point of the parent (0.5,1 is the top centre), then size and position.
  void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  // Fills the parent, inset by the given reference pixels.
  void stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // --- where the element is
  // The rectangle relative to the pivot, reference pixels (x, y is its lower left corner).
  UiRect rect() const;
  // The pivot in canvas units; z is always 0.
  glm::vec3 worldPosition() const;
  // Moves the element so its pivot is at `p` (canvas units; z is ignored) by
  // changing anchoredPosition. A layout group that places this element wins.
  void setWorldPosition(const glm::vec3& p);
  // The rectangle in canvas units.
  UiRect worldRect() const;
  // The rectangle and its centre in screen pixels (origin bottom left), for the
  // current screen size: what tests and the autoplay bot press.
  UiRect screenRect() const;
  glm::vec2 screenCentre() const;
  // The canvas at the root of this element's hierarchy, or null.
  Canvas* canvas() const;

  // --- used by the toolkit
  UiPlacement placement() const;
  // The placement of any object's element (one without a RectTransform covers its parent).
  static UiPlacement placementOf(const GameObject& object);
  // The placement of the root of a hierarchy: a canvas fills its reference
  // area; any other root sits on an imagined canvas.
  static UiPlacement rootPlacement(const GameObject& root);
  // Places `child` inside its parent's placement; the parent's layout group must already have run.
  static UiPlacement placeChild(const UiPlacement& parent, const GameObject& child);
  // The size this element has inside a parent rectangle of `parentSize`.
  glm::vec2 sizeIn(glm::vec2 parentSize) const;

 private:
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};
};

}  // namespace tp
