#pragma once
// Button: calls its onClick listeners when a press that began on it is
// released over it (the press landing on the button or on anything inside it).
// A button that is not interactable ignores presses and looks dimmed; a pressed
// one darkens and shrinks a little. The look applies to the button's object
// and everything under it (its picture and its label). Inside a ScrollRect, a
// press that moves further than a small distance becomes a scroll, not a click.

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/ui/ui_event.h"

namespace tp {

class ScrollRect;

class Button final : public Component, public PointerHandler {
 public:
  UiEvent<> onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool isPressed() const { return pressed_; }

  // The look.
  glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
  float pressedScale = 0.95f;
  glm::vec4 disabledTint{0.92f, 0.92f, 0.92f, 0.8f};
  float disabledDesaturate = 0.85f;
  float fadeSeconds = 0.08f;  // real time, so buttons answer while the game is paused

  // What the drawing pass applies to the button's object and its children now.
  glm::vec4 visualTint() const { return tint_; }
  float visualScale() const { return scale_; }
  float visualDesaturate() const { return grey_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Reference pixels a press may move before it becomes a scroll of the list around the button.
  static constexpr float kDragThreshold = 24.0f;

 private:
  glm::vec4 targetTint() const;
  float targetScale() const;
  float targetGrey() const;
  ScrollRect* scrollAround() const;

  bool interactable_ = true;
  bool pressed_ = false;
  bool scrolling_ = false;
  glm::vec4 tint_{1.0f};
  float scale_ = 1.0f;
  float grey_ = 0.0f;
};

}  // namespace tp
