// The countdown bar's readout on a bare stage: the whole seconds beside the
// bar, a pulse and a tick once a second through the last ten seconds, and the
// house's red for the bar and its number.

#include "screens/timer_readout.h"
#include "content/house_palette.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/material.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class TimerReadoutTest : public StageWorld {
 protected:
  TimerReadout* readout() { return timer()->gameObject()->getComponent<TimerReadout>(); }
  const std::string& seconds() { return readout()->secondsText->text; }
  bool ticking() {
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
      if (s->name() == "TimerTickSound") return true;
    }
    return false;
  }
};

TEST_F(TimerReadoutTest, TheLastTenSecondsPulseAndTickOnceASecond) {
  BareStageDef def;
  def.tuning.timeLimit = 12.0f;
  load(def);
  addPair(0, 0, -2.0f);
  frame();
  EXPECT_EQ(seconds(), "12");
  DrawGroup* pulse = readout()->pulseGroup.get();
  ASSERT_NE(pulse, nullptr);

  std::vector<std::string> ticked;
  std::string last = seconds();
  while (!stage()->stopTimer) {
    frame();
    if (seconds() == last) continue;
    last = seconds();
    if (ticking() && pulse->scale > 1.0f) ticked.push_back(last);
  }
  EXPECT_EQ(seconds(), "0");
  EXPECT_EQ(ticked, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(readout()->secondsText->color, rgbHex(house::kAlert)) << "the number turns with the bar";
  EXPECT_EQ(timer()->gameObject()->getComponent<Image>()->color, rgbHex(house::kAlert));
}

// The tutorial's countdown stands, so its readout never ticks.
TEST_F(TimerReadoutTest, AStandingCountdownShowsItsSecondsAndNeverTicks) {
  BareStageDef def;
  def.tuning.timeLimit = 8.0f;
  def.tuning.tutorial = true;
  load(def);
  addPair(0, 0, -2.0f);
  runFor(1.5f);
  EXPECT_EQ(seconds(), "8");
  EXPECT_FALSE(ticking());
  EXPECT_EQ(readout()->pulseGroup->scale, 1.0f);
}

}  // namespace
}  // namespace tp::test
