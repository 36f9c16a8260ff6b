// The summary --frame-stats prints.

#include "engine/app/frame_stats.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(FrameStats, PercentilesAndTheWorstFrameAfterTheFirst) {
  FrameStats stats;
  stats.addFrame(400.0, 5000);  // the first frame: uploads and shader compiles
  for (int i = 0; i < 97; ++i) stats.addFrame(10.0, i < 90 ? 0 : 3);
  stats.addFrame(30.0, 40);
  stats.addFrame(60.0, 700);
  stats.setLaunch(250.0);
  const FrameStats::Summary s = stats.summary();
  EXPECT_EQ(s.frames, 100);
  EXPECT_DOUBLE_EQ(s.median, 10.0);
  EXPECT_DOUBLE_EQ(s.p99, 60.0);
  EXPECT_DOUBLE_EQ(s.worstAfterFirst, 60.0);
  // Faults count after the first frame: 90 steady frames with none, the rest with some.
  EXPECT_DOUBLE_EQ(s.faultsMedian, 0.0);
  EXPECT_DOUBLE_EQ(s.faultsP99, 40.0);
  EXPECT_EQ(stats.line(),
            "Frame times: 100 frames, median 10.0 ms, p99 60.0 ms, worst after the first 60.0 ms; "
            "page faults a frame: median 0, p99 40; launch to first presented frame 250 ms");
}

TEST(FrameStats, OneFrameOrNoneHasNoWorstAfterTheFirst) {
  FrameStats none;
  EXPECT_EQ(none.summary().frames, 0);
  EXPECT_EQ(none.summary().median, 0.0);
  FrameStats one;
  one.addFrame(80.0);
  EXPECT_EQ(one.summary().median, 80.0);
  EXPECT_EQ(one.summary().worstAfterFirst, 0.0);
}

}  // namespace
}  // namespace tp
