// Shown ads: the overlay's countdown and close button, the forfeit question,
// game time held and sound ducked while it is up, the shown modes, and the
// reward of an ad whose object was destroyed and replaced while it showed.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/adsdk/ad_fixture.h"

namespace tp::test {
namespace {

// Shows loaded ads on the overlay and follows them to the end by stepping time, reading labels and
// tapping buttons. This component counts fixed steps, which reveals whether the game moves while
// an ad is up. Rewarded ads pay at about 5 s and interstitials can be closed from about 2 s, so
// the tests stop shortly before and after those moments. An event is raised by a show or a tap but
// recorded later by the worker, so a frame is run before the events are compared.
struct Stepper final : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

using ShownAds = AdFixture;

TEST_F(ShownAds, ARewardedAdPaysWhenItsCountdownEndsWhileTheGameStandsStill) {
  RequestConfiguration config;
  config.testDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
  AdNetwork::setRequestConfiguration(config);
  auto* game = GameObject::create("Game")->addComponent<Stepper>();
  // The ad still loads with the scale at 0, so the network's clock does not depend on game time.
  Time::setTimeScale(0.0f);  // a stopped stage asks for the ad
  auto ad = loadedRewarded();
  // Drops the "loaded" event so that the lists below start with the show.
  spy.clear();

  ad->show();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->gameObject()->name(), "AdOverlay");
  EXPECT_EQ(ad->state(), AdState::Showing);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(labelOf("AdBadge"), "Test ad");
  EXPECT_FLOAT_EQ(rt.system<Audio>().duckLevel(), 0.2f);
  // With the scale back at 1 it is the ad's hold alone that keeps the step count at 0 below.
  Time::setTimeScale(1.0f);  // the game resumes itself while the ad is up
  runFor(4.9f);
  EXPECT_EQ(spy.events(), std::vector<std::string>{"opening"});
  EXPECT_EQ(game->steps, 0) << "the game does not advance under the ad";
  // About 0.1 s is left, and the label rounds up, so it does not show 0 before the reward is paid.
  EXPECT_EQ(labelOf("Countdown"), "Reward in 1");
  EXPECT_EQ(labelOf("CloseButton"), "Skip");

  // Six frames take the total from 4.9 s to 5.02 s, just over the 5 s the reward needs.
  runFor(0.12f);
  EXPECT_EQ(spy.events(),
            (std::vector<std::string>{"opening", "reward 1 Reward from #" + std::to_string(ad->info().serial)}));
  EXPECT_EQ(labelOf("CloseButton"), "Close");
  EXPECT_EQ(labelOf("Countdown"), "Reward earned");
  ASSERT_NE(overlay(), nullptr) << "the ad stays until it is closed";

  tap("CloseButton");
  // The tap has closed the overlay; this frame gives the worker time to deliver "closed".
  frame();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(spy.events().back(), "closed");
  EXPECT_EQ(ad->state(), AdState::Used);
  EXPECT_FLOAT_EQ(rt.system<Audio>().duckLevel(), 1.0f);
  // The scale was 0 when the ad was shown. Closing must not bring that value back, or the resumed
  // game would stand still.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the scale the game set under the ad holds";
  runFor(0.1f);
  EXPECT_GT(game->steps, 0);
  EXPECT_TRUE(spy.noneOn(mainThread));
}

TEST_F(ShownAds, SkippingARewardedAdAsksFirstAndClosingThenForfeitsTheReward) {
  auto ad = loadedRewarded();
  ad->show();
  runFor(1.0f);
  tap("CloseButton");
  ASSERT_TRUE(overlay()->questionShown());
  EXPECT_EQ(labelOf("Question"), "Close now and lose the reward?");
  EXPECT_EQ(labelOf("KeepWatchingButton"), "Keep watching");
  EXPECT_EQ(labelOf("CloseNowButton"), "Close");
  const float watched = overlay()->watched();
  // About 4 s of the countdown were left, so had it gone on behind the question the reward would
  // have been paid here.
  runFor(6.0f);
  EXPECT_FLOAT_EQ(overlay()->watched(), watched) << "the countdown waits for the answer";

  tap("KeepWatchingButton");
  EXPECT_FALSE(overlay()->questionShown());
  runFor(1.0f);
  // One second has passed since the answer. The bound is slightly lower to leave room for
  // rounding.
  EXPECT_GT(overlay()->watched(), watched + 0.9f);

  tap("CloseButton");
  tap("CloseNowButton");
  EXPECT_EQ(overlay(), nullptr);
  // Longer than a whole countdown, so a reward that was still pending after the close would appear
  // in the list.
  runFor(6.0f);
  EXPECT_EQ(spy.events(), (std::vector<std::string>{"loaded", "opening", "closed"})) << "no reward";
  EXPECT_FALSE(rt.gameTimeHeld());
}

TEST_F(ShownAds, AnInterstitialCanBeClosedAfterTwoSeconds) {
  InterstitialAd ad(kInterstitialUnit);
  spy.watch(ad);
  ad.loadAd(AdRequest{});
  runFor(0.6f);
  ad.show();
  frame();
  // One frame in, 1.98 s are left and rounded up to 2. After another second 0.98 s are left, which
  // reads as 1.
  EXPECT_EQ(labelOf("CloseButton"), "Close in 2");
  runFor(1.0f);
  EXPECT_EQ(labelOf("CloseButton"), "Close in 1");
  // Falls at about 1.02 s, before the close is allowed, so it must do nothing. Its two frames
  // count too, and the next second ends at about 2.06 s.
  tap("CloseButton");
  ASSERT_NE(overlay(), nullptr) << "too early to close";
  runFor(1.0f);
  EXPECT_EQ(labelOf("CloseButton"), "Close");
  EXPECT_TRUE(part("CloseButton")->getComponent<Button>()->interactable());
  tap("CloseButton");
  EXPECT_EQ(overlay(), nullptr);
  frame();
  EXPECT_EQ(spy.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(ShownAds, CloseEarlyDropsTheAdAfterASecondAndFailShowNeverShowsIt) {
  net.setMode(StandInMode::CloseEarly);
  auto ad = loadedRewarded();
  ad->show();
  runFor(0.9f);
  ASSERT_NE(overlay(), nullptr);
  // Brings the total from 0.9 s to 1.1 s, either side of the one second after which this mode
  // closes the ad.
  runFor(0.2f);
  EXPECT_EQ(overlay(), nullptr);
  // Passes the 5 s mark to show that an ad closed early never pays.
  runFor(6.0f);
  EXPECT_EQ(spy.events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_FALSE(rt.gameTimeHeld());

  spy.clear();
  net.setMode(StandInMode::FailShow);
  auto second = loadedRewarded();
  second->show();
  // The failure takes effect inside show(), with no frame needed; just its event comes later.
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(rt.gameTimeHeld());
  EXPECT_EQ(second->state(), AdState::Used) << "the failed show spends the ad";
  frame();
  EXPECT_EQ(spy.events(), (std::vector<std::string>{"loaded", "failed to show: The ad could not be shown"}));
}

TEST_F(ShownAds, ShowingBeforeTheLoadOrOverAnotherAdFailsAndChangesNothing) {
  auto loading = std::make_unique<RewardedAd>(kRewardedUnit);
  spy.watch(*loading);
  loading->loadAd(AdRequest{});
  // Called while the load is still under way. The refusal must not cancel that load, which is
  // checked after it has had time to end.
  loading->show();
  frame();
  EXPECT_EQ(spy.events(), std::vector<std::string>{"failed to show: The ad has not loaded"});
  EXPECT_EQ(overlay(), nullptr);
  runFor(0.6f);
  EXPECT_TRUE(loading->isLoaded()) << "the load goes on";

  auto other = loadedRewarded();
  other->show();
  // No frame has run since other->show(), so its "opening" is still to come and appears first in
  // the list below.
  spy.clear();
  loading->show();
  frame();
  EXPECT_EQ(spy.events(), (std::vector<std::string>{"opening", "failed to show: Another ad is on screen"}));
  // An ad refused because another is up can be shown later, unlike the failed show in FailShow
  // mode, which uses the ad up.
  EXPECT_TRUE(loading->isLoaded());
}

TEST_F(ShownAds, TheRewardOfAShownAdArrivesAfterItsObjectWasDestroyedAndReplaced) {
  auto ad = loadedRewarded();
  // Kept now, because the ad object is gone by the time its reward arrives.
  const std::uint64_t shown = ad->info().serial;
  ad->show();
  // What the fail screen does: ask for the next ad right after showing this one.
  ad->destroy();
  // The spy does not watch this one, so the reward and the "closed" below come from the first ad.
  ad = std::make_unique<RewardedAd>(kRewardedUnit);
  ad->loadAd(AdRequest{});
  // Covers both the 5 s until the reward and the 0.5 s the new ad needs to load.
  runFor(5.1f);
  EXPECT_TRUE(spy.has("reward 1 Reward from #" + std::to_string(shown)));
  EXPECT_TRUE(ad->isLoaded()) << "the next ad loaded meanwhile";
  tap("CloseButton");
  frame();
  EXPECT_EQ(spy.events().back(), "closed");
}

TEST_F(ShownAds, TheOverlayTakesEveryPressAndStaysThroughASceneLoad) {
  rt.scenes().add("Other", 1, [](Runtime&) { GameObject::create("Thing"); });
  RectTransform* canvas = RectTransform::create("GameCanvas");
  canvas->gameObject()->addComponent<Canvas>();
  RectTransform* full = RectTransform::create("GameButton", &canvas->transform());
  // The button fills the screen, so any press that got past the overlay would count as a click, in
  // the middle or near a corner.
  full->stretch();
  full->gameObject()->addComponent<Image>();
  int clicks = 0;
  full->gameObject()->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  frame();

  auto ad = loadedRewarded();
  ad->show();
  tap(glm::vec2(270.0f, 480.0f));
  tap(glm::vec2(10.0f, 10.0f));
  EXPECT_EQ(clicks, 0);

  rt.loadScene("Other");
  frame();
  // Loading a scene removes the old one's objects, so the overlay and its hold on game time must
  // not belong to a scene.
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(rt.gameTimeHeld());
  // Waits for the reward first, so that the tap closes the ad directly and does not bring up the
  // question.
  runFor(5.1f);
  tap("CloseButton");
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_FALSE(rt.gameTimeHeld());
}

}  // namespace
}  // namespace tp::test
