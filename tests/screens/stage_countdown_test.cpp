// The wait before play on a bare stage that starts 3.5 s in: the card with the
// post and its pairs, then "3", "2", "1", each with a tick, and "Go!" on the
// very frame that play starts, at either frame time.

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "screens/stage_countdown.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

struct FrameCase {
  const char* name;
  float dt;
};
std::ostream& operator<<(std::ostream& o, const FrameCase& c) {
  return o << c.name;
}

class StageCountdownTest : public StageWorld, public ::testing::WithParamInterface<FrameCase> {
 protected:
  StageCountdown* countdown() { return rt_->findObjectOfType<StageCountdown>(); }
  int ticksNamed(const std::string& name) {
    int n = 0;
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) n += s->name() == name ? 1 : 0;
    return n;
  }
};

TEST_P(StageCountdownTest, GoShowsOnTheFrameThatPlayStarts) {
  saveRecord(4);
  BareStageDef def;
  def.waitTime = 3.5f;
  load(def);
  addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  const float dt = GetParam().dt;
  rt_->frame(dt);
  ASSERT_TRUE(countdown()->postCard->activeSelf()) << "the card once the pairs are in";
  EXPECT_EQ(countdown()->postText->text, "Post #5");
  EXPECT_EQ(countdown()->pairsText->text, "2 pairs to find");

  std::vector<std::string> seen{countdown()->shown()};
  int ticks = 0;
  int goFrame = -1;
  int playFrame = -1;
  for (int frame = 1; frame < 1000 && playFrame < 0; ++frame) {
    rt_->frame(dt);
    const std::string& shown = countdown()->shown();
    if (shown != seen.back()) {
      seen.push_back(shown);
      ticks += ticksNamed(shown == "Go!" ? "CountdownGoSound" : "CountdownSound") > 0 ? 1 : 0;
      if (shown == "3") {
        EXPECT_FALSE(countdown()->postCard->activeSelf()) << "the digits take the card's place";
      }
    }
    if (shown == "Go!" && goFrame < 0) goFrame = frame;
    if (stage()->startGame && playFrame < 0) playFrame = frame;
  }
  ASSERT_GT(playFrame, 0);
  EXPECT_EQ(goFrame, playFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "3", "2", "1", "Go!"}));
  EXPECT_EQ(ticks, 4) << "a tick with every step";

  runFor(1.0f);
  EXPECT_EQ(countdown()->shown(), "") << "Go! is gone once play runs";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StageCountdownTest,
                         ::testing::Values(FrameCase{"PhysicsStep", 0.02f}, FrameCase{"SixtyHertz", 1.0f / 60.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

using StageWithoutWait = StageWorld;

// A stage that starts at once (no wait) has nothing to count down.
TEST_F(StageWithoutWait, ShowsNoCountdown) {
  load();
  addPair(0, 0, -2.0f);
  runFor(0.5f);
  EXPECT_TRUE(stage()->startGame);
  EXPECT_EQ(rt_->findObjectOfType<StageCountdown>()->shown(), "");
}

}  // namespace
}  // namespace tp::test
