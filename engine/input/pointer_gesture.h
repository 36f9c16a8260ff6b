#pragma once
// PointerGesture: one press, move and release of the pointer, handed to the
// input state between frames the way a finger does it: pressed at `from`,
// carried along an eased path to `to` over some seconds or frames, released
// there. The autoplay bot and scripted runs press through it, so their input
// takes the same road as a player's (the UI first, then the collider under it).

#include <glm/glm.hpp>

namespace tp {

class InputState;

class PointerGesture {
 public:
  PointerGesture() = default;
  // Carried over `seconds` of the frame times given to step(); 0 taps in place.
  static PointerGesture overSeconds(glm::vec2 from, glm::vec2 to, float seconds);
  // Carried over `frames` frames, whatever their length.
  static PointerGesture overFrames(glm::vec2 from, glm::vec2 to, int frames);
  static PointerGesture tap(glm::vec2 at) { return overFrames(at, at, 0); }

  // Call once between frames with the real time of the frame just run. Returns
  // true once the release has been handed over (the next frame delivers it).
  bool step(InputState& input, float dt);
  bool released() const { return phase_ == Phase::Done; }
  glm::vec2 from() const { return from_; }
  glm::vec2 to() const { return to_; }

 private:
  enum class Phase { Press, Carry, Release, Done };
  glm::vec2 from_{0.0f};
  glm::vec2 to_{0.0f};
  float seconds_ = 0.0f;
  int frames_ = 0;
  float carried_ = 0.0f;  // seconds since the press
  int carriedFrames_ = 0;
  Phase phase_ = Phase::Press;
};

}  // namespace tp
