// The shown ad drawn offscreen over a game screen: it covers the game with its
// backdrop and picture, and the rewarded ad and its forfeit question are
// written to ad_overlay.png and ad_overlay_question.png to look at.

#include <gtest/gtest.h>

#include "content/asset_catalog.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/adsdk/ad_fixture.h"
#include "tests/offscreen_surface.h"

namespace tp::test {
namespace {

// The surface outlives the runtime: objects free their GL resources while the context exists.
struct WithSurface {
  OffscreenSurface surface;
};

class AdOverlayRender : public WithSurface, public AdFixture {
 protected:
  void SetUp() override {
    if (auto why = surface.open(rt, 540, 960)) GTEST_SKIP() << "no offscreen GL: " << *why;
    net.setPictures({content::assetDir() + "/" + content::adPicturePath(0)});
  }

  void draw() {
    frame();
    surface.draw(rt);
  }

  // Share of a screen rectangle's pixels that are the game's pure green.
  double greenShare(const UiRect& r) {
    const int green = surface.count(r, [](Pixel p) { return p.r < 40 && p.g > 200 && p.b < 40; });
    return static_cast<double>(green) / (static_cast<int>(r.width) * static_cast<int>(r.height));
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
  EXPECT_TRUE(surface.save("ad_overlay.png") == std::nullopt);

  tap("CloseButton");
  draw();
  EXPECT_TRUE(surface.save("ad_overlay_question.png") == std::nullopt);
  tap("CloseNowButton");
  draw();
  EXPECT_GT(greenShare(screen), 0.99) << "the game is back once the ad closed";
}

}  // namespace
}  // namespace tp::test
