// The ad test scene driven through its buttons: three panels under three
// class names, show buttons that follow their ad's events, the reward status
// line; and the scene and a shown ad over it drawn to ad_test_scene.png and
// ad_test_overlay.png to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_test_panel.h"
#include "content/asset_catalog.h"
#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/stand_in_network.h"
#include "engine/app/gl_window.h"
#include "engine/audio/audio.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scenes/game_scenes.h"

namespace tp::test {
namespace {

class AdTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    Debug::setEchoToStderr(false);
    open();
    rt = std::make_unique<Runtime>();
    rt->setScreenSize(540, 960);
    AudioSettings silent;
    silent.silent = true;
    rt->system<Audio>().configure(silent);
    registerGameScenes(*rt);
    ASSERT_TRUE(rt->loadSceneNow("AdTest"));
    frame();
  }
  void TearDown() override { rt.reset(); }
  // The render test opens a GL context first.
  virtual void open() {}

  void frame() { rt->frame(kFrame); }
  void runFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) frame();
  }
  static GameObject* findUnder(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (Transform* c : root->transform().children()) {
      if (GameObject* hit = findUnder(c->gameObject(), name)) return hit;
    }
    return nullptr;
  }
  AdTestPanel* panel(const std::string& name) {
    for (AdTestPanel* p : rt->findObjectsOfType<AdTestPanel>()) {
      if (p->gameObject()->name() == name) return p;
    }
    return nullptr;
  }
  GameObject* part(const std::string& panelName, const std::string& name) {
    AdTestPanel* p = panel(panelName);
    return p ? findUnder(p->gameObject(), name) : nullptr;
  }
  void tap(GameObject* target) {
    ASSERT_NE(target, nullptr);
    const glm::vec2 at = rt->system<UiSystem>().screenPointOf(*target);
    rt->input().pressPointer(at);
    frame();
    rt->input().releasePointer(at);
    frame();
  }
  void tap(const std::string& panelName, const std::string& name) { tap(part(panelName, name)); }
  bool interactable(const std::string& panelName, const std::string& name) {
    GameObject* b = part(panelName, name);
    return b && b->getComponent<Button>()->interactable();
  }
  std::string rewardLine(const std::string& panelName) { return panel(panelName)->reward->text; }

  StandInNetwork net;
  std::unique_ptr<Runtime> rt;
};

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
    EXPECT_EQ(p->interstitialButton.get(), part(name, "interstitialButton")->getComponent<Button>());
    EXPECT_EQ(p->rewardButton.get(), part(name, "rewardButton")->getComponent<Button>());
    EXPECT_FALSE(interactable(name, "interstitialButton"));
    EXPECT_FALSE(interactable(name, "rewardButton"));
    EXPECT_EQ(p->adStates(), "interstitial none, rewarded none");
  }
  EXPECT_EQ(net.initializeCount(), 0);
}

TEST_F(AdTestScene, APanelsButtonsInitialiseRequestAndShowAndTheRewardIsReported) {
  const std::string p = "GoogleADTest";
  tap(p, "InitButton");
  EXPECT_EQ(net.initializeCount(), 1);
  tap(p, "RequestInterstitialButton");
  tap(p, "RequestRewardButton");
  EXPECT_EQ(panel(p)->adStates(), "interstitial loading, rewarded loading");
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
  tap(findUnder(net.overlay()->gameObject(), "CloseButton"));
  EXPECT_EQ(net.overlay(), nullptr);

  tap(p, "rewardButton");
  ASSERT_NE(net.overlay(), nullptr);
  frame();
  EXPECT_FALSE(interactable(p, "rewardButton"));
  runFor(5.1f);
  EXPECT_EQ(rewardLine(p), "received for 1 Reward");
  tap(findUnder(net.overlay()->gameObject(), "CloseButton"));
  EXPECT_EQ(net.overlay(), nullptr);
  EXPECT_EQ(panel(p)->adStates(), "interstitial used, rewarded used");
}

TEST_F(AdTestScene, AShowPressBeforeLoadAndAFailedLoadLeaveThePanelAsItWas) {
  net.setMode(StandInMode::NoFill);
  const std::string p = "GoogleMobileAdTest";
  tap(p, "RequestRewardButton");
  panel(p)->OnClickReward();  // the button is off; the operation does nothing either
  frame();
  EXPECT_EQ(net.overlay(), nullptr);
  runFor(0.6f);
  EXPECT_FALSE(interactable(p, "rewardButton"));
  EXPECT_EQ(rewardLine(p), "Rewarded ad: not loaded");
  EXPECT_EQ(panel(p)->adStates(), "interstitial none, rewarded failed");
}

// The window outlives the runtime: objects free their GL resources while the context exists.
class AdTestSceneRender : public AdTestScene {
 protected:
  void open() override {
    GlWindowDef def;
    def.headless = true;
    def.width = 540;
    def.height = 960;
    window = std::make_unique<GlWindow>();
    if (auto why = window->open(def)) GTEST_SKIP() << "no offscreen GL: " << *why;
    net.setPictures({content::assetDir() + "/" + content::adPicturePath(1)});
  }
  void TearDown() override {
    rt.reset();
    window.reset();
  }
  void draw() {
    frame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, rt->screenWidth(), rt->screenHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rt->render();
    glFinish();
  }
  // Pixels of a screen rectangle in the label's coral.
  int coralPixels(const UiRect& r) {
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
      if (px[i] > 200 && px[i + 1] < 150 && px[i + 2] > 90 && px[i + 2] < 190) ++n;
    }
    return n;
  }

  std::unique_ptr<GlWindow> window;
};

TEST_F(AdTestSceneRender, TheHangulStatusLineDrawsAndTheShownAdCoversTheScene) {
  if (!window) GTEST_SKIP();
  const std::string p = "GoogleAD";
  tap(p, "InitButton");
  tap(p, "RequestRewardButton");
  runFor(0.6f);
  ASSERT_EQ(rewardLine(p), "리워드 광고 출력");
  draw();
  const UiRect line = panel(p)->reward->rectTransform()->screenRect();
  EXPECT_GT(coralPixels(line), 300) << "the Hangul line drew no glyphs";
  EXPECT_TRUE(saveScreenshot("ad_test_scene.png", 540, 960) == std::nullopt);

  tap(p, "rewardButton");
  runFor(1.0f);
  draw();
  EXPECT_LT(coralPixels(line), 50) << "the scene shows through the ad";
  EXPECT_TRUE(saveScreenshot("ad_test_overlay.png", 540, 960) == std::nullopt);
}

}  // namespace
}  // namespace tp::test
