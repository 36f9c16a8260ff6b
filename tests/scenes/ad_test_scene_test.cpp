// The ad test scene driven through its buttons: three panels under three
// class names, show buttons that follow their ad's events, the reward status
// line, a failed load.

#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/ad_test_scene_fixture.h"

namespace tp::test {
namespace {

// Each name serves both as the panel object's name and as its component's type name.
const char* const kPanels[] = {"GoogleAD", "GoogleADTest", "GoogleMobileAdTest"};

TEST_F(AdTestScene, ThreePanelsUnderTheirClassNamesStartWithBothShowButtonsOffAndRequestNothing) {
  for (const char* name : kPanels) {
    SCOPED_TRACE(name);
    AdTestPanel* p = panel(name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->typeName(), name);
    for (const char* child : {"interstitialButton", "rewardButton", "reward", "InitButton", "RequestInterstitialButton",
                              "RequestRewardButton"}) {
      EXPECT_NE(part(name, child), nullptr) << child;
    }
    // The panel's own button fields must point at the very buttons found by name in its tree.
    EXPECT_EQ(p->interstitialButton.get(), part(name, "interstitialButton")->getComponent<Button>());
    EXPECT_EQ(p->rewardButton.get(), part(name, "rewardButton")->getComponent<Button>());
    EXPECT_FALSE(interactable(name, "interstitialButton"));
    EXPECT_FALSE(interactable(name, "rewardButton"));
    EXPECT_EQ(p->adStates(), "interstitial none, rewarded none");
  }
  EXPECT_EQ(net.initializeCount(), 0);
}

// Takes one panel through a whole round: initialise, request both ads, show and close each in
// turn. Each ad can be shown once, so both end as used.
TEST_F(AdTestScene, APanelsButtonsInitialiseRequestAndShowAndTheRewardIsReported) {
  const std::string p = "GoogleADTest";
  tap(p, "InitButton");
  EXPECT_EQ(net.initializeCount(), 1);
  tap(p, "RequestInterstitialButton");
  tap(p, "RequestRewardButton");
  EXPECT_EQ(panel(p)->adStates(), "interstitial loading, rewarded loading");
  // Long enough for both requests to finish loading; just before, both still read as loading.
  runFor(0.6f);
  EXPECT_TRUE(interactable(p, "interstitialButton"));
  EXPECT_TRUE(interactable(p, "rewardButton"));
  EXPECT_EQ(rewardLine(p), "리워드 광고 출력");
  EXPECT_FALSE(interactable("GoogleAD", "rewardButton")) << "each panel has its own ads";

  tap(p, "interstitialButton");
  ASSERT_NE(net.overlay(), nullptr);
  EXPECT_EQ(net.overlay()->gameObject()->name(), "AdOverlay");
  frame();
  EXPECT_FALSE(interactable(p, "interstitialButton"));
  EXPECT_EQ(panel(p)->adStates(), "interstitial showing, rewarded loaded");
  runFor(2.1f);
  // The overlay is not part of a panel, so its close button is looked up below the overlay's own
  // object.
  tap(findUnder(net.overlay()->gameObject(), "CloseButton"));
  EXPECT_EQ(net.overlay(), nullptr);

  tap(p, "rewardButton");
  ASSERT_NE(net.overlay(), nullptr);
  frame();
  EXPECT_FALSE(interactable(p, "rewardButton"));
  runFor(5.1f);
  // Read before the close press, so the reward is reported while the ad is still up.
  EXPECT_EQ(rewardLine(p), "received for 1 Reward");
  tap(findUnder(net.overlay()->gameObject(), "CloseButton"));
  EXPECT_EQ(net.overlay(), nullptr);
  EXPECT_EQ(panel(p)->adStates(), "interstitial used, rewarded used");
}

// With no ad to be had, the request must end as failed, with the show button still off and no
// overlay opened.
TEST_F(AdTestScene, AShowPressBeforeLoadAndAFailedLoadLeaveThePanelAsItWas) {
  net.setMode(StandInMode::NoFill);
  const std::string p = "GoogleMobileAdTest";
  tap(p, "RequestRewardButton");
  // Called directly, because a tap on a button that is off would not reach the handler.
  panel(p)->OnClickReward();  // the button is off; the operation does nothing either
  frame();
  EXPECT_EQ(net.overlay(), nullptr);
  runFor(0.6f);
  EXPECT_FALSE(interactable(p, "rewardButton"));
  EXPECT_EQ(rewardLine(p), "Rewarded ad: not loaded");
  // The interstitial was never requested, so it stays at none while only the rewarded ad fails.
  EXPECT_EQ(panel(p)->adStates(), "interstitial none, rewarded failed");
}

}  // namespace
}  // namespace tp::test
