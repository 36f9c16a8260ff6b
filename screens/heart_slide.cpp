#include "screens/heart_slide.h"

#include <algorithm>

namespace tp {

namespace {

// A factor's clock this close to its end has run out: float time never sums exactly.
constexpr float kClockSlack = 1e-6f;
// More turns than this in one frame only come from a bar with no width.
constexpr int kMostTurns = 64;

}  // namespace

void HeartSlide::start(const HeartSlideDef& def, std::uint64_t seed) {
  def_ = def;
  random_.seed(seed);
  curSpeed = goingLeft ? -def.speed : def.speed;
  Running = true;
  factor_ = drawFactor();
  factorLeft_ = def.randomFactorSeconds;
}

float HeartSlide::slowDown(float dt) {
  if (def_.randomFactorSeconds <= 0.0f) return def_.speedDecrease * dt * static_cast<float>(drawFactor());
  float slow = 0.0f;
  float left = dt;
  while (left > 0.0f) {
    const float piece = std::min(left, factorLeft_);
    slow += def_.speedDecrease * piece * static_cast<float>(factor_);
    left -= piece;
    factorLeft_ -= piece;
    if (factorLeft_ <= kClockSlack) {
      factor_ = drawFactor();
      factorLeft_ = def_.randomFactorSeconds;
    }
  }
  return slow;
}

HeartSlide::Frame HeartSlide::frame(float x, float dt) {
  Frame out{x, false};
  if (!Running) return out;
  // Turning: a heart placed beyond a line turns back towards the bar.
  bool movingRight = !goingLeft;
  if (x < def_.left) {
    goingLeft = false;
    curSpeed = -curSpeed;
    movingRight = true;
  } else if (x > def_.right) {
    goingLeft = true;
    curSpeed = -curSpeed;
    movingRight = false;
  }
  const float slow = slowDown(dt);
  if (movingRight) {
    curSpeed -= slow;
    out.stopped = curSpeed < 0.0f;
  } else {
    curSpeed += slow;
    out.stopped = curSpeed > 0.0f;
  }
  if (out.stopped) Running = false;

  const bool onBar = x >= def_.left && x <= def_.right;
  float to = x + curSpeed * dt * kStepRate;
  for (int turns = 0; onBar && !out.stopped && turns < kMostTurns && (to > def_.right || to < def_.left); ++turns) {
    if (to > def_.right) {
      to = 2.0f * def_.right - to;
      goingLeft = true;
    } else {
      to = 2.0f * def_.left - to;
      goingLeft = false;
    }
    curSpeed = -curSpeed;
  }
  if (onBar) to = std::clamp(to, def_.left, def_.right);
  out.x = to;
  return out;
}

}  // namespace tp
