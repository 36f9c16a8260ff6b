// The ad test scene drawn offscreen: the Hangul status line has glyphs and a
// shown ad covers the scene; both are written to ad_test_scene.png and
// ad_test_overlay.png to look at.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/asset_catalog.h"
#include "engine/app/gl_window.h"
#include "engine/ui/rect_transform.h"
#include "tests/scenes/ad_test_scene_fixture.h"

namespace tp::test {
namespace {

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
