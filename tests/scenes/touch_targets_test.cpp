// Every control of every screen is big enough for a thumb: 44 points on a
// phone, on the narrowest one too. A 390-point-wide phone shows the 1080-pixel
// canvas 390 points wide, so 44 points are 44 * 1080 / 390 = 121.8 reference
// pixels. The walk takes every button in the object tree, shown or hidden, of
// the main scene (with the debug panel, a gallery and every card), of the
// tutorial and a timed stage (every panel and card), and of both kinds of ad.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/adsdk/ad_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "menu/scene_mgr.h"
#include "scenes/game_scenes.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {
namespace {

constexpr float kNarrowestPhonePoints = 390.0f;
constexpr float kThumbPoints = 44.0f;
const float kLeast = std::ceil(kThumbPoints * 1080.0f / kNarrowestPhonePoints);  // 122 reference pixels

class TouchTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::setEchoToStderr(false);
    dir_ = freshTestFolder("twinpost-touch");
    writeSaveFile(dir_, accountWithLikedPosts(3));
    rt_ = makeQuietRuntime(dir_);
    registerGameScenes(*rt_, {.debug = true});
    SceneMgr::isIntro = false;
  }
  void TearDown() override {
    rt_.reset();
    SceneMgr::isIntro = true;
    Debug::setEchoToStderr(true);
    std::filesystem::remove_all(dir_);
  }

  // Checks every button of the loaded scenes; returns the names met.
  std::set<std::string> checkEveryButton() {
    std::set<std::string> names;
    for (GameObject* go : rt_->sceneObjects()) {
      if (!go->getComponent<Button>()) continue;
      names.insert(go->name());
      const UiRect r = RectTransform::placementOf(*go).world();
      EXPECT_GE(r.width, kLeast) << go->name() << " is " << r.width << " wide";
      EXPECT_GE(r.height, kLeast) << go->name() << " is " << r.height << " high";
    }
    return names;
  }
  void expectMet(const std::set<std::string>& met, std::initializer_list<const char*> names) {
    for (const char* n : names) EXPECT_TRUE(met.count(n)) << "the walk never met " << n;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> rt_;
};

TEST_F(TouchTargets, EveryButtonOfTheMainSceneAndItsCards) {
  ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
  for (int i = 0; i < 3; ++i) rt_->frame(0.02f);  // the gallery makes its tiles
  expectMet(checkEveryButton(),
            {"OptionButton",       "DebugButton",     "ProfileUIButton", "StartPlatButton", "startPost",
             "picture(Clone)",     "BoostPostButton", "BackButton",      "MusicButton",     "EffectButton",
             "UserNameEditButton", "ResetButton",     "CreditButton",    "ExitButton",      "CancelButton",
             "DeleteButton",       "Slot0",           "Locked8",         "CloseButton",     "PostsCountEditButton",
             "ExitDebugButton"});
}

TEST_F(TouchTargets, EveryButtonOfTheStagesAndTheirCards) {
  ASSERT_TRUE(rt_->loadSceneNow("StageScene0"));
  expectMet(checkEveryButton(), {"ClosedTutorialButton"});
  ASSERT_TRUE(rt_->loadSceneNow("StageScene1"));
  expectMet(checkEveryButton(), {"PauseButton", "ADButton", "NoThankButton", "Addbutton", "RetryButton", "HomeButton",
                                 "ReStartButton", "NextPostsButton", "BoostPostButton", "BackButton"});
}

TEST_F(TouchTargets, EveryButtonOfAnAd) {
  ASSERT_TRUE(rt_->loadSceneNow("StageScene1"));
  for (const AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
    AdOverlayDef def;
    def.format = format;
    AdOverlay* ad = AdOverlay::create(*rt_, def);
    rt_->frame(0.02f);
    std::set<std::string> met;
    for (GameObject* go : rt_->sceneObjects()) {
      if (!go->getComponent<Button>() || !go->transform().isChildOf(&ad->transform())) continue;
      met.insert(go->name());
      const UiRect r = RectTransform::placementOf(*go).world();
      EXPECT_GE(r.width, kLeast) << go->name();
      EXPECT_GE(r.height, kLeast) << go->name();
    }
    EXPECT_TRUE(met.count("CloseButton"));
    if (format == AdFormat::Rewarded) expectMet(met, {"KeepWatchingButton", "CloseNowButton"});
    ad->closeNow();
    rt_->frame(0.02f);
  }
}

}  // namespace
}  // namespace tp::test
