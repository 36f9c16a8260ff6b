#pragma once
// The multiplier's heart as it slides over the bar: it turns at the two
// turning lines, slows by a random factor and stops. Its steps follow the
// frame time, so a phone at 30, 60 or 144 frames a second gives the same
// stop: at 60 fps a step is exactly curSpeed, and the random factor is drawn
// on a clock of its own (every randomFactorSeconds of frame time, from the
// heart's own sequence), so one seed makes the same slide at every frame rate.

#include <cstdint>

#include "engine/runtime/random.h"

namespace tp {

struct HeartSlideDef {
  // World units per sixtieth of a second at the start.
  float speed = 0.0f;
  // Slow-down per second, times the random factor (1 to 9).
  float speedDecrease = 0.0f;
  // How long one draw of the random factor holds, in seconds of frame time;
  // 0 draws once a frame.
  float randomFactorSeconds = 0.0f;
  // The turning lines, left and right.
  float left = 0.0f;
  float right = 0.0f;
};

class HeartSlide {
 public:
  // The frame rate the speeds are given at.
  static constexpr float kStepRate = 60.0f;

  // Direction: set means moving left.
  bool goingLeft = false;
  // Set while the heart moves.
  bool Running = false;
  // Signed speed, world units per sixtieth of a second: positive moves right.
  float curSpeed = 0.0f;

  // Starts a slide in the current direction, its random factor drawn from `seed`.
  void start(const HeartSlideDef& def, std::uint64_t seed);

  struct Frame {
    float x = 0.0f;        // where the heart is after the frame
    bool stopped = false;  // this frame stopped it
  };
  // One frame of `dt` seconds from `x`: the turning, the slow-down, and the
  // move. A move that would carry the heart past a turning line turns it there
  // and carries the rest of the step back, so it never leaves the bar. On the
  // frame that stops it the heart still moves, with the speed that has just
  // changed sign; the stop belongs to the place read before the move.
  Frame frame(float x, float dt);

 private:
  // The slow-down over `dt` seconds, drawing the random factor as its clock runs out.
  float slowDown(float dt);
  int drawFactor() { return random_.range(1, 10); }

  HeartSlideDef def_;
  RandomSource random_;
  int factor_ = 1;
  float factorLeft_ = 0.0f;
};

}  // namespace tp
