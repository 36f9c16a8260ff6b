// Easing curves at the start, a quarter, the middle and the end.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace tp {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // Expected value at fraction 0.25. An Out curve is its In curve mirrored, so OutQuad gives 1 -
  // 0.75 * 0.75 = 0.4375 and OutCubic takes 0.75 cubed, 0.421875, from 1.
  float atQuarter;
  float atHalf;
};

TEST(Ease, CurvesStartAtZeroPassTheirMiddleAndEndExactlyAtOne) {
  const EaseCase cases[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f},
      {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
      {Ease::OutCubic, "OutCubic", 1.0f - 0.421875f, 0.875f},
      {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},  // the quarter tells it from Linear
      {Ease::InCirc, "InCirc", 1.0f - std::sqrt(1.0f - 0.0625f), 1.0f - std::sqrt(0.75f)},
  };
  for (const EaseCase& c : cases) {
    // Names the curve in a failure message, since all cases share the same lines.
    SCOPED_TRACE(c.name);
    // The ends are compared exactly; only the inner points are allowed rounding.
    EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.atQuarter, 1e-6f);
    EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-6f);
    EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
  }
}

TEST(Ease, OutBackOvershootsThenSettles) {
  EXPECT_EQ(evaluateEase(Ease::OutBack, 0.0f), 0.0f);
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.05f);
  EXPECT_NEAR(evaluateEase(Ease::OutBack, 1.0f), 1.0f, 1e-6f);
}

TEST(Ease, FractionsOutsideTheTweenAreHeldToItsEnds) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCirc, Ease::OutBack}) {
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
    // Near rather than equal because OutBack is in the list and its end is only held to 1e-6.
    EXPECT_NEAR(evaluateEase(e, 1.5f), 1.0f, 1e-6f);
    // NaN compares false with everything, so range checks alone can let it through; it must give
    // the start value.
    EXPECT_EQ(evaluateEase(e, std::nanf("")), 0.0f);
  }
}

}  // namespace
}  // namespace tp
