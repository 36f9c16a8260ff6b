/*
 * Paces a loop by sleeping until 97% of a period has passed since the last frame start, on a
 * steady clock.
 */
#include "engine/app/frame_limiter.h"

#include <thread>

namespace tp {

namespace {

// Of one period, the part a frame must at least take.
constexpr double kSlack = 0.97;

}  // namespace

FrameLimiter::FrameLimiter(double refreshHz) : period_(1.0 / (refreshHz > 0.0 ? refreshHz : 60.0)) {}

FrameLimiter::Clock::duration FrameLimiter::remaining(Clock::time_point now) const {
  if (!started_) return Clock::duration::zero();
  // At 60 Hz the period is 16.67 ms, so the target is 16.17 ms after the last start.
  const auto target =
      frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_ * kSlack));
  return now < target ? target - now : Clock::duration::zero();
}

void FrameLimiter::wait() {
  const auto rest = remaining(Clock::now());
  if (rest > Clock::duration::zero()) std::this_thread::sleep_for(rest);
  // Read again after the sleep, so time overslept is not taken from the next frame.
  frameStart_ = Clock::now();
  started_ = true;
}

}  // namespace tp
