#pragma once
// Keeps an interactive run at or under the display's refresh rate. With vsync
// the swap already waits and the limiter has nothing to do; where vsync does
// not hold (a virtual display, a driver that ignores the swap interval) it
// sleeps the rest of the frame. Frame-counted game feel depends on this.

#include <chrono>

namespace tp {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // A refresh rate of 0 or less (unknown) counts as 60 Hz.
  explicit FrameLimiter(double refreshHz);

  // How long to sleep at `now` so that frames start at most once per period.
  // A little under one period, so a swap that waits for vsync is never pushed
  // past its blank.
  Clock::duration remaining(Clock::time_point now) const;
  // Call once per frame, after the swap: sleeps what remains and starts the next period.
  void wait();

  double periodSeconds() const { return period_; }

 private:
  double period_ = 1.0 / 60.0;
  Clock::time_point frameStart_{};
  bool started_ = false;
};

}  // namespace tp
