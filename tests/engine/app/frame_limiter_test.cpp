// The frame cap's arithmetic, on given clock values: nothing is slept here.

#include <gtest/gtest.h>

#include "engine/app/frame_limiter.h"

namespace tp {
namespace {

using namespace std::chrono;

TEST(FrameLimiter, AFastFrameWaitsForMostOfThePeriodAndASlowOneNotAtAll) {
  FrameLimiter limiter(60.0);
  EXPECT_EQ(limiter.remaining(FrameLimiter::Clock::now()), FrameLimiter::Clock::duration::zero());
  limiter.wait();  // the first frame starts the clock
  const auto start = FrameLimiter::Clock::now();
  const double left = duration<double>(limiter.remaining(start)).count();
  EXPECT_GT(left, 0.9 / 60.0);
  EXPECT_LT(left, 1.0 / 60.0);
  EXPECT_EQ(limiter.remaining(start + milliseconds(17)), FrameLimiter::Clock::duration::zero());
}

TEST(FrameLimiter, AnUnknownRefreshRateCountsAsSixtyHertz) {
  for (double hz : {0.0, -5.0}) EXPECT_DOUBLE_EQ(FrameLimiter(hz).periodSeconds(), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(FrameLimiter(120.0).periodSeconds(), 1.0 / 120.0);
}

}  // namespace
}  // namespace tp
