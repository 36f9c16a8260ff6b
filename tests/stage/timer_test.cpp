// The stage countdown on a bare stage: the bar's colour and fill, running out
// into the fail step, and the stages whose countdown stands.

#include <ostream>

#include "engine/ui/image.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using TimerTest = StageWorld;

const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

TEST_F(TimerTest, TheBarTurnsRedBelowThirtyPercentAndRunningOutFailsOnTheNextStep) {
  load();  // a 2 s limit: red below 0.6 s left
  addPair(0, 0, -2.0f);
  frame();
  Image* bar = timer()->gameObject()->getComponent<Image>();
  // 65 frames after the one above make 66 steps, or 1.32 s: 0.68 s of the 2 s limit is left, a
  // fill of 0.34, still above the red threshold.
  runFor(1.3f);
  EXPECT_NEAR(timer()->timeLeft, 0.68f, 1e-3f);
  EXPECT_NEAR(bar->fillAmount(), 0.34f, 1e-3f);
  EXPECT_NE(bar->color, kRed);
  // Ten more frames leave about 0.48 s, a fill of 0.24.
  runFor(0.2f);
  EXPECT_EQ(bar->color, kRed);

  // About 24 more frames should do; the cap of 100 turns a countdown that never ends into a failed
  // assertion instead of a hang.
  int n = 0;
  while (!stage()->stopTimer && n++ < 100) frame();
  ASSERT_TRUE(stage()->stopTimer);
  EXPECT_LE(timer()->timeLeft, 0.0f);
  EXPECT_FALSE(stage()->FailPanel->activeSelf()) << "the fail test runs in the next physics step";
  frame();
  EXPECT_TRUE(stage()->FailPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

struct StandCase {
  const char* name;
  bool tutorial;
  bool decided;
};
// gtest prints the parameter through this in failure messages; without it the struct would show as
// raw bytes.
std::ostream& operator<<(std::ostream& o, const StandCase& c) {
  return o << c.name;
}
class TimerStands : public StageWorld, public ::testing::WithParamInterface<StandCase> {};

TEST_P(TimerStands, TheCountdownDoesNotRun) {
  BareStageDef def;
  def.tuning.tutorial = GetParam().tutorial;
  load(def);
  addPair(0, 0, -2.0f);
  frame();
  if (GetParam().decided) stage()->isPlay = false;
  frame();
  const float left = timer()->timeLeft;
  // Longer than the 2 s limit, so a running countdown would have reached zero and shown up in the
  // checks below.
  runFor(2.5f);
  EXPECT_FLOAT_EQ(timer()->timeLeft, left);
  EXPECT_FALSE(stage()->stopTimer);
  EXPECT_FALSE(stage()->FailPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(TimerTest, TimerStands,
                         ::testing::Values(StandCase{"Tutorial", true, false}, StandCase{"DecidedStage", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tp::test
