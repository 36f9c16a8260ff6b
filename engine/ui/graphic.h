#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It draws into
// its object's rectangle with its colour; while raycastTarget is set, a press
// inside the rectangle lands on it (even where it is transparent), and a press
// that lands on the UI never reaches the 3D world.

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/ui/rect_transform.h"

namespace tp {

class UiBatch;
class UiSystem;

// How the drawing pass maps the canvas to the screen while it draws one element.
struct UiDrawContext {
  UiBatch& batch;
  UiSystem& ui;
  glm::vec2 offset{0.0f};  // screen = offset + scale * canvas point
  glm::vec2 scale{1.0f};
  float pixelScale = 1.0f;  // screen pixels per reference pixel, without press feedback (text is made at this size)
  glm::vec4 tint{1.0f};     // multiplies every colour (buttons dim and darken their content)
  float desaturate = 0.0f;  // 0 keeps colours, 1 turns them grey (a disabled button)
  double time = 0.0;        // real seconds since start (caret blinking)

  glm::vec2 toScreen(glm::vec2 canvasPoint) const { return offset + scale * canvasPoint; }
  // A colour as drawn here: greyed, then tinted.
  glm::vec4 shade(const glm::vec4& c) const {
    const float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(grey), desaturate), c.a) * tint;
  }
  // True when drawing is one to one with the pixel grid (no press feedback), so text can snap to it.
  bool pixelExact() const { return scale.x == pixelScale && scale.y == pixelScale; }
};

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return RectTransform::of(gameObject()); }
  // Draws into the batch; `where` is this element's placement.
  virtual void draw(UiDrawContext& ctx, const UiPlacement& where) = 0;
  // Whether a press at a canvas point lands on this graphic.
  virtual bool hitTest(const UiPlacement& where, glm::vec2 canvasPoint) const {
    return where.world().contains(canvasPoint);
  }
};

}  // namespace tp
