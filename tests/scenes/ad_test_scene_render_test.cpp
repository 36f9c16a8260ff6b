// The ad test scene drawn offscreen: the Hangul status line has glyphs and a
// shown ad covers the scene; both are written to ad_test_scene.png and
// ad_test_overlay.png to look at.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/asset_catalog.h"
#include "engine/ui/rect_transform.h"
#include "tests/offscreen_surface.h"
#include "tests/scenes/ad_test_scene_fixture.h"

namespace tp::test {
namespace {

// The surface outlives the runtime: objects free their GL resources while the context exists.
class AdTestSceneRender : public AdTestScene {
 protected:
  void open() override {
    surface = std::make_unique<OffscreenSurface>();
    if (auto why = surface->open(540, 960)) GTEST_SKIP() << "no offscreen GL: " << *why;
    net.setPictures({content::assetDir() + "/" + content::adPicturePath(1)});
  }
  void TearDown() override {
    rt.reset();
    surface.reset();
  }
  void draw() {
    frame();
    surface->draw(*rt);
  }
  // Pixels of a screen rectangle in the label's coral.
  int coralPixels(const UiRect& r) {
    return surface->count(r, [](Pixel p) { return p.r > 200 && p.g < 150 && p.b > 90 && p.b < 190; });
  }

  std::unique_ptr<OffscreenSurface> surface;
};

TEST_F(AdTestSceneRender, TheHangulStatusLineDrawsAndTheShownAdCoversTheScene) {
  const std::string p = "GoogleAD";
  tap(p, "InitButton");
  tap(p, "RequestRewardButton");
  runFor(0.6f);
  ASSERT_EQ(rewardLine(p), "리워드 광고 출력");
  draw();
  const UiRect line = panel(p)->reward->rectTransform()->screenRect();
  EXPECT_GT(coralPixels(line), 300) << "the Hangul line drew no glyphs";
  EXPECT_TRUE(surface->save("ad_test_scene.png") == std::nullopt);

  tap(p, "rewardButton");
  runFor(1.0f);
  draw();
  EXPECT_LT(coralPixels(line), 50) << "the scene shows through the ad";
  EXPECT_TRUE(surface->save("ad_test_overlay.png") == std::nullopt);
}

}  // namespace
}  // namespace tp::test
