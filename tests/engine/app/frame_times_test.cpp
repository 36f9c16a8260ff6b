#include "engine/app/frame_times.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace tp {
namespace {

// The figures of a long run read as a sorted list of every frame would give
// them, to within one bucket (2 %), and the worst frame exactly.
TEST(FrameTimesTest, PercentilesMatchTheSortedFramesWithinABucket) {
  std::mt19937 rng(3);
  std::lognormal_distribution<double> frame(0.5, 0.6);  // mostly 1-3 ms, a long tail
  FrameTimes times;
  std::vector<double> all;
  for (int i = 0; i < 200000; ++i) {
    const double ms = i % 5000 == 0 ? 250.0 + i / 1000.0 : frame(rng);  // now and then a stall
    times.add(ms);
    all.push_back(ms);
  }
  std::sort(all.begin(), all.end());
  ASSERT_EQ(times.count(), all.size());
  EXPECT_EQ(times.worst(), all.back());
  for (const double q : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
    const double exact = all[static_cast<size_t>(q * static_cast<double>(all.size() - 1))];
    EXPECT_GE(times.percentile(q), exact) << "q " << q;
    EXPECT_LE(times.percentile(q), exact * FrameTimes::kStep) << "q " << q;
  }
}

TEST(FrameTimesTest, EdgesOfTheRange) {
  FrameTimes none;
  EXPECT_EQ(none.percentile(0.5), 0.0);

  FrameTimes times;
  times.add(0.0);    // a frame too short to measure shares the first bucket
  times.add(1.0e7);  // a stall of almost three hours lands in the last bucket
  EXPECT_EQ(times.percentile(0.0), 0.0);
  EXPECT_EQ(times.percentile(1.0), 1.0e7);
  EXPECT_EQ(times.worst(), 1.0e7);
}

}  // namespace
}  // namespace tp
