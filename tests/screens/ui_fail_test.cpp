// The fail screen: 60 s more for the ad with the bar measured anew, a reward
// that comes too late, retry and home, the add-time button's switched-off look.

#include "screens/ui_fail.h"
#include "engine/adsdk/ad_types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

// Each test loads a stage, lets its time run out and then works on the fail panel that opens.
// Buttons are tapped, while the ad's reward is handed straight to the stage, which takes it for
// this screen once isFail is set. A failed stage stands at time scale 0 with startGame false, and
// a taken reward undoes both and closes the panel. Retry and home both load another scene, so a
// test that fails the stage twice has to wait for play again.
class FailScreen : public StageWorld {
 protected:
  UI_Fail* fail() { return stage()->FailPanel->getComponent<UI_Fail>(); }
  void reward() { stage()->HandleUserEarnedReward(AdInfo{}, Reward{}); }
  // The countdown and its bar are components of one object, so the bar is reached through the
  // timer.
  Image* bar() { return timer()->gameObject()->getComponent<Image>(); }
};

TEST_F(FailScreen, TheRewardAddsSixtySecondsAndTheBarMeasuresAgainstTheLongerTotal) {
  saveRecord(1);
  load();
  // Read before the reward, which raises gameTimer itself.
  const float total = stage()->gameTimer;
  runOutOfTime();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  // The last step can carry the countdown a little below zero. The reward adds 60 s to that
  // remainder and does not set it to 60.
  const float left = timer()->timeLeft;
  EXPECT_LE(left, 0.0f);
  // Watching the ad is the network's part; its reward comes back here.
  stage()->isFail = true;
  reward();
  EXPECT_FALSE(stage()->FailPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(stage()->startGame);
  EXPECT_TRUE(stage()->isPlay);
  EXPECT_FALSE(stage()->stopTimer);
  EXPECT_FLOAT_EQ(stage()->gameTimer, total + 60.0f);
  EXPECT_FLOAT_EQ(timer()->timeLeft, left + 60.0f);
  frame();
  // Fill is time left over the raised total. With a total of 100 s it would be 60 / 160 = 0.375,
  // against 0.6 if the old total were still used. The tolerance covers the frame just run and the
  // remainder below zero.
  EXPECT_NEAR(bar()->fillAmount(), 60.0f / (total + 60.0f), 0.01f);
  // The stage runs on and can fail again.
  timer()->timeLeft = 0.05f;
  ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
}

TEST_F(FailScreen, ALateRewardDoesNotStartTheStageUnderThePauseScreen) {
  saveRecord(1);
  load();
  runOutOfTime();
  stage()->isFail = true;
  reward();
  frame();
  tap(pauseButton());
  ASSERT_TRUE(pausePanel()->activeSelf());
  const float left = timer()->timeLeft;
  // isFail is not set again before this call. Taking the reward would add 60 s and start time with
  // the pause panel still open.
  reward();  // a second event for the ad shown before
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  EXPECT_FLOAT_EQ(timer()->timeLeft, left);
  EXPECT_TRUE(pausePanel()->activeSelf());
}

TEST_F(FailScreen, TheAddTimeButtonAsksForTheAdForThisScreen) {
  saveRecord(1);
  load();
  runOutOfTime();
  tap(named(stage()->FailPanel.get(), "Addbutton"));
  EXPECT_TRUE(stage()->isFail);
  EXPECT_FALSE(stage()->isClear);
  // The tap only asks for the ad; the panel stays until the reward comes.
  EXPECT_TRUE(stage()->FailPanel->activeSelf());
}

TEST_F(FailScreen, ThePauseButtonCannotBeReachedOverTheFailScreen) {
  saveRecord(1);
  load();
  runOutOfTime();
  // A failed stage already has startGame false and time scale 0, so the pause panel is what tells
  // whether the tap got through.
  tap(pauseButton());
  EXPECT_FALSE(pausePanel()->activeSelf());
  EXPECT_FALSE(stage()->startGame);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FailScreen, HomeDropsTheStagesFollowersAndRetryStartsFromTheSavedRecord) {
  saveRecord(1);
  // A start delay: the retried stage gets its pair before its first step.
  load({.waitTime = 0.5f});
  runUntilPlay();
  // Put in by hand with no match made, so the 0 after retry shows that the button dropped them.
  record()->FollowerScore = 30;
  timer()->timeLeft = 0.05f;
  ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
  tap(named(stage()->FailPanel.get(), "RetryButton"));
  frame();
  EXPECT_EQ(rt_->activeSceneName(), "StageScene1");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(record()->FollowerScore, 0);

  runUntilPlay();
  record()->FollowerScore = 30;
  timer()->timeLeft = 0.05f;
  ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
  tap(named(stage()->FailPanel.get(), "HomeButton"));
  EXPECT_EQ(rt_->activeSceneName(), "MainScene");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Home on the pause screen keeps these 30 followers; here they are lost.
  EXPECT_EQ(record()->FollowerScore, 0);
}

TEST_F(FailScreen, ASwitchedOffAddButtonReadsStartOverAndHidesItsOtherParts) {
  saveRecord(1);
  load();
  runOutOfTime();
  Button* add = fail()->Addbutton.get();
  add->setInteractable(false);
  // Every round shows child 1 again and gives the screen one frame to hide it, so the look has to
  // be applied each frame and not just once when the button is switched off. It must also work at
  // time scale 0.
  for (int i = 0; i < 3; ++i) {
    add->transform().getChild(1)->gameObject()->setActive(true);  // something shows it again
    frame();
    EXPECT_EQ(add->transform().getChild(0)->gameObject()->getComponent<Text>()->text,
              "<size=40>Start over again</size>");
    EXPECT_FALSE(add->transform().getChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(add->transform().getChild(2)->gameObject()->activeSelf());
  }
}

TEST_F(FailScreen, AMissingPartOfTheAddButtonIsLoggedOnceNotEveryFrame) {
  saveRecord(1);
  load();
  runOutOfTime();
  Button* add = fail()->Addbutton.get();
  add->setInteractable(false);
  Destroy(add->transform().getChild(2)->gameObject());
  // Cleared last, so that just the lines of the next second are counted. At 0.02 s a frame,
  // logging every frame would give about 50.
  Debug::clearCapture();
  runFor(1.0f);
  int lines = 0;
  // The comparison adds 1 for a line with the text and 0 for one without.
  for (const std::string& line : Debug::capturedTexts()) lines += line.find("has no child 2") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tp::test
