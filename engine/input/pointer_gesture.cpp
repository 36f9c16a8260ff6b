/*
 * Plays a gesture as a state machine that handles one phase per step() call, so the press and the
 * release are handed over in separate calls.
 */
#include "engine/input/pointer_gesture.h"

#include <algorithm>

#include "engine/input/input_state.h"

namespace tp {

PointerGesture PointerGesture::overSeconds(glm::vec2 from, glm::vec2 to, float seconds) {
  PointerGesture g;
  g.from_ = from;
  g.to_ = to;
  g.seconds_ = std::max(0.0f, seconds);
  return g;
}

PointerGesture PointerGesture::overFrames(glm::vec2 from, glm::vec2 to, int frames) {
  PointerGesture g;
  g.from_ = from;
  g.to_ = to;
  g.frames_ = std::max(0, frames);
  return g;
}

bool PointerGesture::step(InputState& input, float dt) {
  switch (phase_) {
    case Phase::Press:
      input.pressPointer(from_);
      // A tap has neither seconds nor frames, so it skips Carry, which also keeps the division by
      // frames_ below from meeting zero.
      phase_ = (seconds_ > 0.0f || frames_ > 0) ? Phase::Carry : Phase::Release;
      return false;
    case Phase::Carry: {
      carried_ += dt;
      ++carriedFrames_;
      const float t =
          std::min(1.0f, seconds_ > 0.0f ? carried_ / seconds_
                                         : static_cast<float>(carriedFrames_) / static_cast<float>(frames_));
      // Smoothstep eases both ends: with 4 frames, the first carry gives t = 0.25 and eased =
      // 0.156.
      const float eased = t * t * (3.0f - 2.0f * t);
      input.movePointer(from_ + (to_ - from_) * eased);
      if (t >= 1.0f) phase_ = Phase::Release;
      return false;
    }
    case Phase::Release:
      input.releasePointer(to_);
      phase_ = Phase::Done;
      return true;
    case Phase::Done:
      return true;
  }
  return true;
}

}  // namespace tp
