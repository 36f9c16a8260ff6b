// The pause screen over a running stage: resume keeps the countdown, retry
// drops the stage's followers, home keeps them for the main menu to bank.

#include "screens/ui_pause.h"
#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using PauseScreen = StageWorld;

TEST_F(PauseScreen, PauseAndResumeKeepTheCountdown) {
  saveRecord(3);
  BareStageDef def;
  def.tuning.timeLimit = 10.0f;
  load(def);
  runUntilPlay();
  runFor(1.0f);
  tap(pauseButton());
  ASSERT_TRUE(pausePanel()->activeSelf());
  EXPECT_EQ(pausePanel()->getComponent<UI_Pause>()->stageCount->text, "Posts 3");
  const float left = timer()->timeLeft;
  runFor(3.0f);
  EXPECT_FLOAT_EQ(timer()->timeLeft, left);
  tap(named(pausePanel(), "ReStartButton"));
  EXPECT_FALSE(pausePanel()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(stage()->startGame);
  runFor(1.0f);
  EXPECT_NEAR(timer()->timeLeft, left - 1.0f, 0.1f);
}

TEST_F(PauseScreen, HomeKeepsTheStagesFollowersAndRetryDropsThem) {
  saveRecord(1);
  // A start delay: the retried stage gets its pair before its first step.
  load({.waitTime = 0.5f});
  runUntilPlay();
  record()->FollowerScore = 30;
  tap(pauseButton());
  tap(named(pausePanel(), "RetryButton"));
  frame();
  EXPECT_EQ(rt_->activeSceneName(), "StageScene1");
  EXPECT_EQ(record()->FollowerScore, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  runUntilPlay();
  record()->FollowerScore = 30;
  tap(pauseButton());
  tap(named(pausePanel(), "HomeButton"));
  EXPECT_EQ(rt_->activeSceneName(), "MainScene");
  EXPECT_EQ(record()->FollowerScore, 30);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tp::test
