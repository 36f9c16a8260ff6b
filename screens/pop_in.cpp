/*
 * Derives the scale from the real time since the object was enabled, and stops writing it once the
 * duration has passed.
 */
#include "screens/pop_in.h"

#include <algorithm>
#include <cmath>

namespace tp {

namespace {

// Ease out with a small overshoot.
float easeOutBack(float t) {
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  // Gives 0 at t = 0 and 1 at t = 1, passing above 1 shortly before the end.
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void PopIn::OnEnable() {
  elapsed_ = 0.0f;
  apply(fromScale);
}

void PopIn::Update() {
  if (!running()) return;
  elapsed_ += Time::unscaledDeltaTime();
  const float t = std::clamp(elapsed_ / std::max(duration, 1e-4f), 0.0f, 1.0f);
  // The frame that crosses the duration writes exactly 1, since later frames return early.
  apply(running() ? fromScale + (1.0f - fromScale) * easeOutBack(t) : 1.0f);
}

void PopIn::apply(float s) {
  transform().setLocalScale({keepWidth ? 1.0f : s, s, 1.0f});
}

}  // namespace tp
