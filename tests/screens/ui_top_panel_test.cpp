// The top panel over a bare stage: the account it shows, the followers won,
// and the pause button.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using UI_TopPanelTest = StageWorld;

TEST_F(UI_TopPanelTest, ShowsTheRecordsAccountAndTheFollowersWonInThisStage) {
  saveRecord(3);
  load();
  auto [a, b] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  frame();
  EXPECT_EQ(topPanel()->userNameText->text, "@ lunoxa");
  EXPECT_NE(topPanel()->profileImage->sprite, nullptr);
  EXPECT_EQ(topPanel()->followerText->text, "0");
  drop(a);
  drop(b);
  frame();
  EXPECT_EQ(topPanel()->followerText->text, "10");
}

TEST_F(UI_TopPanelTest, PauseButtonStopsPlayAndTheStartStepStaysAway) {
  load();
  addPair(0, 0, -2.0f);
  frame();
  tap(pauseButton());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  EXPECT_TRUE(topPanel()->PausePanel->activeSelf());
  const float left = timer()->timeLeft;
  runFor(0.5f);
  EXPECT_FALSE(stage()->startGame) << "no physics step runs while paused";
  EXPECT_FLOAT_EQ(timer()->timeLeft, left);
}

}  // namespace
}  // namespace tp::test
