// The stage's ads on the real stage scene with the stand-in network: what a
// stage starts with, showing, the five handlers and where a reward goes, in
// every mode of the network.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_settings.h"
#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/stand_in_network.h"
#include "screens/ui_ad.h"
#include "screens/ui_fail.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

class StageAds : public StageScenario {
 protected:
  void SetUp() override {
    StageScenario::SetUp();
    savePosts(0);
    load(1);
    frame();  // the stage controller starts
    // The screens the reward goes to, both open.
    stage()->AdPanel->setActive(true);
    stage()->FailPanel->setActive(true);
  }

  AdOverlay* overlay() { return net.overlay(); }
  const RewardedAd& rewarded() { return *stage()->rewardedVideoAd(); }
  bool adPanelOpen() { return stage()->AdPanel->activeSelf(); }
  bool failPanelOpen() { return stage()->FailPanel->activeSelf(); }
  // Lines of the debug log with this text, and whether each came from the main thread.
  std::vector<bool> linesOnMainThread(const std::string& text) {
    std::vector<bool> out;
    for (const LogLine& l : Debug::captured()) {
      if (l.text == text) out.push_back(l.thread == mainThread);
    }
    return out;
  }
  // The ad buttons of the two screens: set the screen's flag, then show.
  void pressClearAdButton() {
    stage()->isClear = true;
    stage()->OnClickReward();
  }
  void pressFailAddTime() {
    stage()->isFail = true;
    stage()->OnClickReward();
    stage()->OnClickRequestReward();
  }
  // Waits out the shown rewarded ad to its reward and closes it.
  void watchToTheEnd() {
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(runUntil([&] { return overlay()->earned(); }, 6.0f));
    frame();  // the reward is handed to the main thread
    frame();
    overlay()->close();
    frame();
  }

  StandInNetwork net;
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(StageAds, AStageStartsWithOneInitialisationThenAnInterstitialThenARewardedAdLoading) {
  EXPECT_EQ(net.initializeCount(), 1);
  EXPECT_EQ(net.requestConfiguration().testDeviceIds,
            std::vector<std::string>{std::string(ad_settings::kTestDeviceId)});
  const InterstitialAd* interstitial = stage()->interstitialAd();
  ASSERT_NE(interstitial, nullptr);
  ASSERT_NE(stage()->rewardedVideoAd(), nullptr);
  EXPECT_EQ(interstitial->adUnitId(), StageMgr::interstitial1Id);
  EXPECT_EQ(rewarded().adUnitId(), StageMgr::reward1Id);
  EXPECT_LT(interstitial->info().serial, rewarded().info().serial) << "the interstitial is requested first";
  EXPECT_EQ(interstitial->state(), AdState::Loading);
  EXPECT_EQ(rewarded().state(), AdState::Loading);
  EXPECT_FALSE(stage()->isClear);
  EXPECT_FALSE(stage()->isFail);
}

TEST_F(StageAds, HandlersLogTheirLinesOnTheMainThreadOnly) {
  runFor(0.6f);
  ASSERT_TRUE(rewarded().isLoaded());
  EXPECT_EQ(linesOnMainThread("HandleAdLoaded event received"), std::vector<bool>{true});
  EXPECT_EQ(linesOnMainThread("HandleRewardedAdLoaded event received"), std::vector<bool>{true});
  stage()->OnClickInterstitial();
  frame();
  frame();
  EXPECT_EQ(linesOnMainThread("HandleAdOpened event received"), std::vector<bool>{true});
  runFor(2.1f);  // an interstitial can be closed after 2 s
  overlay()->close();
  frame();
  ASSERT_EQ(overlay(), nullptr);
  stage()->OnClickReward();
  frame();
  frame();
  EXPECT_EQ(linesOnMainThread("HandleRewardedAdOpening event received"), std::vector<bool>{true});
}

TEST_F(StageAds, APressBeforeTheAdHasLoadedShowsNothingAndALaterPressShowsIt) {
  pressClearAdButton();
  frame();
  EXPECT_TRUE(stage()->isClear);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(rewarded().state(), AdState::Loading) << "no new request, no message";
  runFor(0.6f);
  pressClearAdButton();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(adPanelOpen());
  watchToTheEnd();
  EXPECT_FALSE(adPanelOpen());
  EXPECT_TRUE(stage()->ClearPanel->activeSelf());
}

TEST_F(StageAds, ARewardGoesToTheClearScreenFirstThenTheFailScreenElseNowhere) {
  struct Case {
    bool isClear, isFail;
    bool adPanelAfter, failPanelAfter;
  };
  const Case cases[] = {
      {true, false, false, true},
      {false, true, true, false},
      {true, true, false, true},  // resumed after a fail, then cleared
      {false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "isClear " << c.isClear << ", isFail " << c.isFail);
    // A fresh stage each time: each screen takes its reward once.
    load(1);
    frame();
    stage()->AdPanel->setActive(true);
    stage()->FailPanel->setActive(true);
    stage()->isClear = c.isClear;
    stage()->isFail = c.isFail;
    stage()->HandleUserEarnedReward(AdInfo{}, Reward{"Reward", 1.0});
    EXPECT_EQ(adPanelOpen(), c.adPanelAfter);
    EXPECT_EQ(failPanelOpen(), c.failPanelAfter);
  }
}

TEST_F(StageAds, RetryingStartsFromUnsetFlagsANewInitialisationAndTwoNewRequests) {
  stage()->isClear = true;
  stage()->isFail = true;
  const auto oldInterstitial = stage()->interstitialAd()->info().serial;
  const auto oldRewarded = rewarded().info().serial;
  load(1);
  frame();
  EXPECT_FALSE(stage()->isClear);
  EXPECT_FALSE(stage()->isFail);
  EXPECT_EQ(net.initializeCount(), 2);
  EXPECT_GT(stage()->interstitialAd()->info().serial, oldRewarded);
  EXPECT_GT(rewarded().info().serial, stage()->interstitialAd()->info().serial);
  EXPECT_NE(stage()->interstitialAd()->info().serial, oldInterstitial);
  EXPECT_EQ(rewarded().state(), AdState::Loading);
}

TEST_F(StageAds, TheRewardOfTheShownAdArrivesAfterTheFailScreenReplacedIt) {
  runFor(0.6f);
  const auto shown = rewarded().info().serial;
  pressFailAddTime();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_NE(rewarded().info().serial, shown);
  EXPECT_EQ(rewarded().state(), AdState::Loading);
  watchToTheEnd();
  EXPECT_FALSE(failPanelOpen()) << "the reward of the destroyed ad reached the fail screen";
  // The fail screen asks for one more after its reward, for a later failure.
  runFor(0.6f);
  EXPECT_TRUE(rewarded().isLoaded()) << "a fresh ad is ready for a later failure";
}

TEST_F(StageAds, ARewardAfterTheStageIsGoneIsDropped) {
  runFor(0.6f);
  pressClearAdButton();
  ASSERT_NE(overlay(), nullptr);
  ASSERT_TRUE(rt_->loadSceneNow("StageScene1"));  // the player left while the ad played
  frame();
  ASSERT_TRUE(runUntil([&] { return overlay() && overlay()->earned(); }, 6.0f));
  frame();
  frame();
  EXPECT_FALSE(stage()->isClear);
  overlay()->close();
  frame();
  EXPECT_EQ(overlay(), nullptr);
}

// Every mode of the network, for the clear screen's ad button and the fail
// screen's add-time button: the reward reaches the screen when the ad is
// watched, and in every other case the screen stays open with the game
// running and nothing on top.
TEST_F(StageAds, EveryModeEndsWithTheScreenRewardedOrStillOpen) {
  struct Case {
    StandInMode mode;
    bool rewarded;
  };
  const Case cases[] = {{StandInMode::Fill, true},
                        {StandInMode::Slow, true},
                        {StandInMode::NoFill, false},
                        {StandInMode::CloseEarly, false},
                        {StandInMode::FailShow, false}};
  for (const Case& c : cases) {
    for (bool clear : {true, false}) {
      SCOPED_TRACE(std::string(standInModeName(c.mode)) + (clear ? " clear" : " fail"));
      net.setMode(c.mode);
      load(1);
      frame();
      GameObject* screen = clear ? stage()->AdPanel.get() : stage()->FailPanel.get();
      screen->setActive(true);
      runFor(c.mode == StandInMode::Slow ? 8.2f : 0.6f);
      clear ? pressClearAdButton() : pressFailAddTime();
      runUntil([&] { return !screen->activeSelf() || (overlay() && overlay()->earned()); }, 6.0f);
      frame();
      frame();
      if (overlay()) overlay()->close();
      frame();
      EXPECT_EQ(screen->activeSelf(), !c.rewarded);
      EXPECT_EQ(overlay(), nullptr);
      EXPECT_FALSE(rt_->gameTimeHeld());
      // The fail screen's new request is under way or done; after its reward
      // it has just asked for one more.
      if (!clear && c.mode != StandInMode::Slow) {
        const AdState want = c.rewarded                      ? AdState::Loading
                             : c.mode == StandInMode::NoFill ? AdState::Failed
                                                             : AdState::Loaded;
        EXPECT_EQ(rewarded().state(), want);
      }
    }
  }
}

}  // namespace
}  // namespace tp::test
