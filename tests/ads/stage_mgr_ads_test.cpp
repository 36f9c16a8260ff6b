// The stage's ads on the real stage scene with the stand-in network: what a
// stage starts with, showing, the five handlers and where a reward goes, and
// every mode of the network met through the screens' own buttons.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_settings.h"
#include "core/game_manager.h"
#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/stand_in_network.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "screens/ui_ad.h"
#include "screens/ui_fail.h"
#include "stage/timer.h"
#include "tests/play/stage_fixture.h"
#include "tests/press_wait.h"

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
// screen's add-time button, pressed as a player does on the real stage: the
// ad pays when it is watched; in every other case the screen stays open with
// the game running and nothing on top, and its other way out still works. A
// slow network is met where a player meets it: pressed while the ad still
// loads, the button shows nothing, and a press once it has loaded shows it.
enum class AdScreen { Clear, Fail };
struct AdModeCase {
  AdScreen screen;
  StandInMode mode;
  bool pays;
};
std::ostream& operator<<(std::ostream& os, const AdModeCase& c) {
  return os << (c.screen == AdScreen::Clear ? "clear " : "fail ") << standInModeName(c.mode);
}

class StageAdModes : public StageScenario, public ::testing::WithParamInterface<AdModeCase> {
 protected:
  static constexpr int kFollowers = 73;

  void SetUp() override {
    StageScenario::SetUp();
    // The main menu is not what is under test: an empty scene stands in for it.
    rt_->scenes().add("MainScene", 1, [](Runtime&) {});
    net.setMode(GetParam().mode);
    savePosts(1);
    load(1);
  }

  static GameObject* findIn(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
      if (child->gameObject()->name() == name) return child->gameObject();
      if (GameObject* found = findIn(*child, name)) return found;
    }
    return nullptr;
  }
  // A press and release on a button below `root`, through the pointer, once
  // the screen takes presses.
  void tap(GameObject* root, const std::string& name) {
    GameObject* button = root ? findIn(root->transform(), name) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    waitForPresses(*rt_, [this] { frame(); });
    const glm::vec2 p = rt_->system<UiSystem>().screenPointOf(*button);
    rt_->input().pressPointer(p);
    frame();
    rt_->input().releasePointer(p);
    frame();
  }
  AdOverlay* overlay() { return net.overlay(); }
  GameObject* overlayObject() { return overlay() ? overlay()->gameObject() : nullptr; }
  GameObject* screen() {
    return GetParam().screen == AdScreen::Clear ? stage()->AdPanel.get() : stage()->FailPanel.get();
  }
  UI_Ad* multiplier() { return stage()->AdPanel->getComponent<UI_Ad>(); }

  // The fail screen over a stage whose countdown ran out.
  void fail() {
    runUntilPlay();
    rt_->findObjectOfType<Timer>()->timeLeft = 0.05f;
    ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
  }
  // The multiplier screen of a stage cleared with kFollowers won, its pointer stopped.
  void clear() {
    runUntilPlay();
    GameManager::Instance()->gameData->FollowerScore = kFollowers;
    for (auto& item : stage()->items) Destroy(item->gameObject());
    stage()->items.clear();
    ASSERT_TRUE(runUntil([&] { return stage()->AdPanel->activeSelf(); }, 1.0f));
    ASSERT_TRUE(runUntil([&] { return multiplier()->ADButton->interactable(); }, 16.0f));
  }
  void pressTheAdButton() {
    if (GetParam().screen == AdScreen::Clear) {
      tap(stage()->AdPanel.get(), "ADButton");
    } else {
      tap(stage()->FailPanel.get(), "Addbutton");
    }
  }
  // Watches the shown ad to its reward and closes it.
  void watchToTheEnd() {
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(runUntil([&] { return overlay()->earned(); }, 6.0f));
    tap(overlayObject(), "CloseButton");
    ASSERT_EQ(overlay(), nullptr);
  }
  // A little later nothing is on top (no ad showed, or it went without
  // paying), the screen is open and the game runs.
  void expectTheScreenAsItWas(const char* when) {
    SCOPED_TRACE(when);
    runFor(2.0f);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(screen()->activeSelf());
    EXPECT_FALSE(rt_->gameTimeHeld());
  }
  // The screen, reached on a slow network where its ad is still loading: the
  // press shows nothing, and the ad loads later.
  void reachWithTheAdLoading() {
    if (GetParam().screen == AdScreen::Fail) {
      // The first press shows the ad loaded at the stage's start and asks for
      // the next; the player skips it, and presses again at once.
      fail();
      pressTheAdButton();
      ASSERT_NE(overlay(), nullptr);
      tap(overlayObject(), "CloseButton");
      tap(overlayObject(), "CloseNowButton");
      ASSERT_EQ(overlay(), nullptr);
      pressTheAdButton();
      expectTheScreenAsItWas("pressed while the next ad loads");
    } else {
      // The stage failed first and the fail screen's ad resumed it; its reward
      // asked for the next ad, and the stage is cleared before that has loaded.
      fail();
      tap(stage()->FailPanel.get(), "Addbutton");
      watchToTheEnd();
      ASSERT_FALSE(stage()->FailPanel->activeSelf());
      clear();
      ASSERT_FALSE(rewarded().isLoaded()) << "the multiplier's pointer took longer than the slow load";
      pressTheAdButton();
      expectTheScreenAsItWas("pressed while the ad loads");
    }
    ASSERT_TRUE(runUntil([&] { return rewarded().isLoaded(); }, 9.0f));
  }
  const RewardedAd& rewarded() { return *stage()->rewardedVideoAd(); }

  StandInNetwork net;
};

TEST_P(StageAdModes, TheAdPaysWhenWatchedElseTheScreenStaysOpenWithItsWayOut) {
  const AdModeCase c = GetParam();
  if (c.mode == StandInMode::Slow) {
    reachWithTheAdLoading();
  } else {
    c.screen == AdScreen::Clear ? clear() : fail();
  }
  pressTheAdButton();
  if (c.pays) {
    watchToTheEnd();
    EXPECT_FALSE(screen()->activeSelf());
    EXPECT_FALSE(rt_->gameTimeHeld());
    if (c.screen == AdScreen::Clear) {
      // The reward goes to the multiplier even after a fail screen's reward.
      const int multiple = UI_Ad::multiplierOf(multiplier()->result);
      ASSERT_GT(multiple, 1);
      EXPECT_TRUE(stage()->ClearPanel->activeSelf());
      std::ifstream in(dataDir_ / "QBPlayerSave.json");
      EXPECT_EQ(nlohmann::json::parse(in)["LikeScore"], nlohmann::json::array({0, kFollowers * multiple}));
    } else {
      EXPECT_EQ(Time::timeScale(), 1.0f);
      EXPECT_TRUE(stage()->startGame);
      EXPECT_EQ(rewarded().state(), AdState::Loading) << "after its reward the fail screen asks for one more";
    }
    return;
  }
  expectTheScreenAsItWas("pressed");
  if (c.screen == AdScreen::Clear) {
    tap(stage()->AdPanel.get(), "NoThankButton");
    EXPECT_TRUE(stage()->ClearPanel->activeSelf());
    EXPECT_FALSE(stage()->AdPanel->activeSelf());
  } else {
    // The press asked for a fresh ad, which this network fails or fills.
    EXPECT_EQ(rewarded().state(), c.mode == StandInMode::NoFill ? AdState::Failed : AdState::Loaded);
    tap(stage()->FailPanel.get(), "RetryButton");
    frame();
    EXPECT_EQ(rt_->activeSceneName(), "StageScene1");
    EXPECT_FALSE(stage()->FailPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StageAdModes,
                         ::testing::Values(AdModeCase{AdScreen::Clear, StandInMode::Fill, true},
                                           AdModeCase{AdScreen::Clear, StandInMode::Slow, true},
                                           AdModeCase{AdScreen::Clear, StandInMode::NoFill, false},
                                           AdModeCase{AdScreen::Clear, StandInMode::CloseEarly, false},
                                           AdModeCase{AdScreen::Clear, StandInMode::FailShow, false},
                                           AdModeCase{AdScreen::Fail, StandInMode::Fill, true},
                                           AdModeCase{AdScreen::Fail, StandInMode::Slow, true},
                                           AdModeCase{AdScreen::Fail, StandInMode::NoFill, false},
                                           AdModeCase{AdScreen::Fail, StandInMode::CloseEarly, false},
                                           AdModeCase{AdScreen::Fail, StandInMode::FailShow, false}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.screen == AdScreen::Clear ? "Clear" : "Fail") +
                                              "_" + std::string(standInModeName(info.param.mode));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tp::test
