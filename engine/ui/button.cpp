/*
 * Turns each press into either a click or a scroll of the surrounding list, and eases the look
 * toward the current state. A press sets pressed_, a long enough drag trades it for scrolling_,
 * and the release follows whichever is set; the two are not true together. The target functions
 * derive tint, scale and grey from interactable_ and pressed_, and Update moves the shown values
 * toward them.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"

namespace tp {

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  if (!isActiveAndEnabled()) {  // nothing to animate while hidden
    tint_ = targetTint();
    scale_ = targetScale();
    grey_ = targetGrey();
  }
}

glm::vec4 Button::targetTint() const {
  if (!interactable_) return disabledTint;
  return pressed_ ? pressedTint : glm::vec4(1.0f);
}

float Button::targetGrey() const {
  return interactable_ ? 0.0f : disabledDesaturate;
}

float Button::targetScale() const {
  return pressed_ && interactable_ ? pressedScale : 1.0f;
}

ScrollRect* Button::scrollAround() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    // The nearest ScrollRect ends the search even when it is disabled, so an outer one does not
    // take over the drag.
    if (auto* s = t->gameObject()->getComponent<ScrollRect>()) return s->isActiveAndEnabled() ? s : nullptr;
  }
  return nullptr;
}

void Button::OnPointerDown(const PointerEventData& e) {
  scrolling_ = false;
  pressed_ = interactable_;
}

void Button::OnPointerDrag(const PointerEventData& e) {
  if (scrolling_) {
    if (ScrollRect* s = scrollAround()) s->drag(e.position);
    return;
  }
  if (!pressed_) return;
  ScrollRect* s = scrollAround();
  if (!s) return;
  const RectTransform* rt = RectTransform::of(gameObject());
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  const float scale = canvas ? canvas->mapping().scale : 1.0f;
  // The threshold is in reference pixels and the positions are in screen pixels: at scale 0.5, 24
  // becomes 12.
  if (glm::length(e.position - e.pressPosition) > kDragThreshold * scale) {
    pressed_ = false;
    scrolling_ = true;
    // The list gets the press position first, so the distance covered before the threshold still
    // counts.
    s->beginDrag(e.pressPosition);
    s->drag(e.position);
  }
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (scrolling_) {
    scrolling_ = false;
    if (ScrollRect* s = scrollAround()) s->endDrag(e.position);
    return;
  }
  // The press is cleared before the listeners run, so they see isPressed() as false.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed || !interactable_) return;
  // Released over this same button: nothing else on top took the spot.
  if (runtime().system<UiSystem>().raycast(e.position) != gameObject()) return;
  onClick.invoke();
}

void Button::Start() {
  tint_ = targetTint();
  scale_ = targetScale();
  grey_ = targetGrey();
}

void Button::Update() {
  // Each look moves to its target at an even pace, arriving in fadeSeconds.
  const float dt = runtime().time().unscaledDeltaTime;
  const float f = fadeSeconds > 0.0f ? dt / fadeSeconds : 1.0f;
  const auto approach = [f](float value, float target, float range) {
    // The floor keeps the step above zero when a look has no range, such as pressedScale 1.
    const float step = std::max(std::abs(range), 1e-3f) * f;
    return value + std::clamp(target - value, -step, step);
  };
  const glm::vec4 tt = targetTint();
  // With the defaults, red spans 1 - 0.82 = 0.18; a 0.016 s frame gives f = 0.2 and a step of
  // 0.036, so five frames reach the pressed tint.
  for (int i = 0; i < 4; ++i) tint_[i] = approach(tint_[i], tt[i], 1.0f - std::min(pressedTint[i], disabledTint[i]));
  scale_ = approach(scale_, targetScale(), 1.0f - pressedScale);
  grey_ = approach(grey_, targetGrey(), disabledDesaturate);
}

void Button::OnDisable() {
  // Must come before the targets are read, or the button would come back looking pressed.
  pressed_ = false;
  scrolling_ = false;
  tint_ = targetTint();
  scale_ = targetScale();
  grey_ = targetGrey();
}

}  // namespace tp
