// The 3D scale chosen by the measured frame time.

#include "engine/app/render_scale_governor.h"

#include <gtest/gtest.h>

#include <vector>

namespace tp {
namespace {

// Feeds frames of `ms` one after the other on a clock of their own; returns
// the scale after each window of 30.
struct Clock {
  RenderScaleGovernor& governor;
  double seconds = 0.0;
  std::vector<float> windows(int count, double ms) {
    std::vector<float> out;
    for (int w = 0; w < count; ++w) {
      for (int f = 0; f < 30; ++f) {
        seconds += ms / 1000.0;
        governor.addFrame(ms, seconds);
      }
      out.push_back(governor.scale());
    }
    return out;
  }
};

TEST(RenderScaleGovernor, SlowWindowsStepDownOneLevelEachToTheFloor) {
  RenderScaleGovernor g(1.0f);
  Clock clock{g};
  EXPECT_EQ(clock.windows(6, 40.0), (std::vector<float>{0.85f, 0.7f, 0.55f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(g.changes(), 4);
  // Between keeping up and slow, the scale holds.
  EXPECT_EQ(clock.windows(3, 19.0), (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

TEST(RenderScaleGovernor, StartsAtTheLevelAtOrBelowTheRenderersOwnChoice) {
  const struct {
    float start;
    float level;
  } cases[] = {{1.0f, 1.0f}, {0.9f, 0.85f}, {0.6f, 0.55f}, {0.5f, 0.5f}, {0.2f, 0.5f}};
  for (const auto& c : cases) EXPECT_EQ(RenderScaleGovernor(c.start).scale(), c.level) << c.start;
}

TEST(RenderScaleGovernor, AMedianIsNotMovedByAFewLongFrames) {
  RenderScaleGovernor g(1.0f);
  double t = 0.0;
  for (int f = 0; f < 300; ++f) {
    const double ms = f % 10 == 0 ? 250.0 : 16.7;  // a hitch every tenth frame
    t += ms / 1000.0;
    g.addFrame(ms, t);
  }
  EXPECT_EQ(g.scale(), 1.0f);
  EXPECT_EQ(g.changes(), 0);
}

TEST(RenderScaleGovernor, StepsUpAtMostOnceEveryTwoSeconds) {
  RenderScaleGovernor g(0.5f);
  Clock clock{g};
  // 30 frames of 16 ms are 0.48 s: the fifth window is the first past 2 s.
  EXPECT_EQ(clock.windows(5, 16.0), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.55f}));
  EXPECT_EQ(clock.windows(5, 16.0), (std::vector<float>{0.55f, 0.55f, 0.55f, 0.55f, 0.7f}));
}

TEST(RenderScaleGovernor, ALevelLeftForBeingSlowWaitsLongerEachTime) {
  RenderScaleGovernor g(1.0f);
  Clock clock{g};
  const auto windowsUntilUp = [&] {
    int n = 0;
    while (g.scale() != 1.0f && n < 1000) clock.windows(1, 16.0), ++n;
    return n;
  };
  clock.windows(1, 40.0);  // 1 is too slow once: 0.85
  EXPECT_EQ(windowsUntilUp(), 5);  // back after 2 s
  clock.windows(1, 40.0);          // too slow again
  EXPECT_EQ(windowsUntilUp(), 9);  // after 4 s
  clock.windows(1, 40.0);
  EXPECT_EQ(windowsUntilUp(), 17);  // after 8 s
  for (int i = 0; i < 6; ++i) clock.windows(1, 40.0), windowsUntilUp();
  clock.windows(1, 40.0);
  EXPECT_EQ(windowsUntilUp(), 67);  // never longer than 32 s
}

// Where the surface can shrink, the ladder goes on past the 3D floor with the
// whole picture, and comes back the same way.
TEST(RenderScaleGovernor, PastTheFloorTheSurfaceShrinksAndComesBack) {
  RenderScaleGovernor g(0.4f, RenderScaleGovernor::withSurfaceSteps());
  EXPECT_EQ(g.scale(), 0.5f) << "a start below the floor is the floor, on the full surface";
  EXPECT_EQ(g.surfaceScale(), 1.0f);
  Clock clock{g};
  std::vector<float> surfaces;
  for (int i = 0; i < 5; ++i) clock.windows(1, 40.0), surfaces.push_back(g.surfaceScale());
  EXPECT_EQ(surfaces, (std::vector<float>{0.85f, 0.7f, 0.6f, 0.5f, 0.5f}));
  EXPECT_EQ(g.scale(), 0.5f);
  clock.windows(5, 16.0);
  EXPECT_EQ(g.surfaceScale(), 0.6f) << "back up one step after 2 s of headroom";
}

}  // namespace
}  // namespace tp
