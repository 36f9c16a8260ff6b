/*
 * Swings an element sideways around a stored rest position, with left_ as both the clock and the
 * playing flag.
 */
#include "screens/shake.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/ui/rect_transform.h"

namespace tp {

void Shake::play() {
  RectTransform* rect = RectTransform::of(gameObject());
  if (!rect) return;
  // A replay in mid-swing keeps the first rest position, or the element would settle off its
  // place.
  if (!playing()) rest_ = rect->anchoredPosition();
  left_ = duration;
}

void Shake::Update() {
  if (!playing()) return;
  left_ -= Time::unscaledDeltaTime();
  if (left_ <= 0.0f) {
    left_ = 0.0f;
    place(0.0f);
    return;
  }
  const float done = 1.0f - left_ / duration;
  // The swing dies away as the shake ends.
  place(std::sin(done * shakes * glm::two_pi<float>()) * (1.0f - done) * amplitude);
}

void Shake::OnDisable() {
  if (!playing()) return;
  left_ = 0.0f;
  place(0.0f);
}

void Shake::place(float offset) {
  if (RectTransform* rect = RectTransform::of(gameObject())) rect->setAnchoredPosition(rest_ + glm::vec2(offset, 0.0f));
}

}  // namespace tp
