// The shown ad drawn offscreen over a game screen: it covers the game with its
// backdrop and picture, and the rewarded ad and its forfeit question are
// written to ad_overlay.png and ad_overlay_question.png to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "content/asset_catalog.h"
#include "engine/app/gl_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/adsdk/ad_fixture.h"

namespace tp::test {
namespace {

// The window outlives the runtime: objects free their GL resources while the context exists.
struct WithWindow {
  GlWindow window;
};

class AdOverlayRender : public WithWindow, public AdFixture {
 protected:
  void SetUp() override {
    GlWindowDef def;
    def.headless = true;
    def.width = 540;
    def.height = 960;
    if (auto why = window.open(def)) GTEST_SKIP() << "no offscreen GL: " << *why;
    int w = 0, h = 0;
    window.drawableSize(w, h);
    rt.setScreenSize(w, h);
    net.setPictures({content::assetDir() + "/" + content::adPicturePath(0)});
  }

  void draw() {
    frame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, rt.screenWidth(), rt.screenHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rt.render();
    glFinish();
  }

  // Share of a screen rectangle's pixels that are the game's pure green.
  double greenShare(const UiRect& r) {
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
      if (px[i] < 40 && px[i + 1] > 200 && px[i + 2] < 40) ++n;
    }
    return static_cast<double>(n) / (w * h);
  }
};

TEST_F(AdOverlayRender, TheAdCoversTheGameAndIsWrittenOut) {
  RectTransform* game = RectTransform::create("GameCanvas");
  game->gameObject()->addComponent<Canvas>()->sortingOrder = 500;
  RectTransform* panel = RectTransform::create("Panel", &game->transform());
  panel->stretch();
  panel->gameObject()->addComponent<Image>()->color = {0.0f, 1.0f, 0.0f, 1.0f};
  draw();
  const UiRect screen{0, 0, 540, 960};
  ASSERT_GT(greenShare(screen), 0.99);

  RequestConfiguration config;
  config.testDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
  AdNetwork::setRequestConfiguration(config);
  auto ad = loadedRewarded();
  ad->show();
  runFor(2.0f);
  draw();
  EXPECT_EQ(greenShare(screen), 0.0) << "the game shows through the ad";
  EXPECT_TRUE(saveScreenshot("ad_overlay.png", 540, 960) == std::nullopt);

  tap("CloseButton");
  draw();
  EXPECT_TRUE(saveScreenshot("ad_overlay_question.png", 540, 960) == std::nullopt);
  tap("CloseNowButton");
  draw();
  EXPECT_GT(greenShare(screen), 0.99) << "the game is back once the ad closed";
}

}  // namespace
}  // namespace tp::test
