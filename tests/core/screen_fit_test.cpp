// Screen fitting: the viewport and the resolution asked for on every screen
// shape, in 32-bit floats, and nothing computed from a screen with no area.

#include "core/screen_fit.h"

#include <gtest/gtest.h>

#include "core/camera_resolution.h"
#include "core/screen_ratio_fix.h"
#include "engine/ui/canvas.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

// Runs a table of screen sizes through the fitting functions and checks the viewport and the
// resolution request against worked-out values. The same table then drives a check that the canvas
// mapping puts its corners where the fitted viewport has its own. Later tests place the two camera
// components in a live runtime, change the screen size under them and look at what they refit and
// what they leave alone. Screens without area must yield an empty result, which the components
// answer by keeping their last fit.
struct FitCase {
  int width, height;
  int requestHeight;
  ViewportRect viewport;
};

// Screens of phones, tablets and desktops with what each gets.
const FitCase kCases[] = {
    {1080, 1920, 1920, {0.0f, 0.0f, 1.0f, 1.0f}},
    {720, 1280, 1920, {0.0f, 0.0f, 1.0f, 1.0f}},
    {1080, 2340, 2340, {0.0f, 0.0897436f, 1.0f, 0.8205128f}},
    {1080, 2400, 2400, {0.0f, 0.1f, 1.0f, 0.8f}},
    {1536, 2048, 1440, {0.125f, 0.0f, 0.75f, 1.0f}},
    {1200, 1920, 1728, {0.05f, 0.0f, 0.9f, 1.0f}},
    {1920, 1080, 607, {0.341796875f, 0.0f, 0.31640625f, 1.0f}},
    {960, 960, 1080, {0.21875f, 0.0f, 0.5625f, 1.0f}},
};

// Wide enough for expected values written to seven decimals and for float rounding near 1, yet far
// below one pixel: on a 2400 pixel side it is 0.0024 pixels.
constexpr float kTolerance = 1e-6f;

// The label goes into every message because the callers loop over many screens, and a bare number
// would not tell which one failed.
void expectRect(const ViewportRect& got, const ViewportRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kTolerance) << what;
  EXPECT_NEAR(got.y, want.y, kTolerance) << what;
  EXPECT_NEAR(got.width, want.width, kTolerance) << what;
  EXPECT_NEAR(got.height, want.height, kTolerance) << what;
}

TEST(ScreenFit, EveryScreenShapeGetsTheNineBySixteenViewportAndRequest) {
  for (const FitCase& c : kCases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    // For 1080x2340 a 9:16 picture is 1920 high, so the height is 1920 / 2340 = 0.8205128 and the
    // rest is split evenly, y = 0.0897436. For 1536x2048 it is 1152 wide, so the width is 0.75 and
    // x is 0.125.
    const auto fit = screen_fit::forScreen(c.width, c.height);
    ASSERT_TRUE(fit) << what;
    EXPECT_EQ(fit->requestWidth, 1080) << what;
    // The request keeps the screen's own shape at a width of 1080. 1536x2048 gives 1080 * 2048 /
    // 1536 = 1440, and 1920x1080 gives 607.5, which is cut to 607 and not rounded up.
    EXPECT_EQ(fit->requestHeight, c.requestHeight) << what;
    expectRect(fit->viewport, c.viewport, what);
    // The camera's own fit changes only the two members that make the bands,
    // and lands on the same rectangle from the full screen.
    const auto own = screen_fit::fitCameraRect({}, c.width, c.height);
    ASSERT_TRUE(own) << what;
    expectRect(*own, c.viewport, what + " (camera's own)");
  }
}

TEST(ScreenFit, TheCameraKeepsTheMembersItDoesNotFit) {
  // None of these members is a default or a fitted value, so one that was overwritten by mistake
  // shows up.
  const ViewportRect start{0.2f, 0.3f, 0.5f, 0.4f};
  const auto tall = screen_fit::fitCameraRect(start, 1080, 2400);
  ASSERT_TRUE(tall);
  EXPECT_FLOAT_EQ(tall->x, 0.2f);
  EXPECT_FLOAT_EQ(tall->width, 0.5f);
  EXPECT_FLOAT_EQ(tall->height, 0.8f);
  const auto wide = screen_fit::fitCameraRect(start, 1536, 2048);
  ASSERT_TRUE(wide);
  EXPECT_FLOAT_EQ(wide->y, 0.3f);
  EXPECT_FLOAT_EQ(wide->height, 0.4f);
  EXPECT_FLOAT_EQ(wide->width, 0.75f);
}

TEST(ScreenFit, AScreenWithNoAreaIsNotFitted) {
  // Spelling out the first pair fixes the element type of the list, so the others can stay bare
  // braces.
  for (const auto& [w, h] : {std::pair{0, 0}, {0, 1920}, {1080, 0}, {-5, 100}, {100, -5}}) {
    EXPECT_FALSE(screen_fit::forScreen(w, h)) << w << "x" << h;
    EXPECT_FALSE(screen_fit::fitCameraRect({}, w, h)) << w << "x" << h;
  }
}

// The canvas is laid out in the same 9:16 rectangle as the fitted camera.
TEST(ScreenFit, TheCanvasFillsTheCamerasRectangle) {
  for (const FitCase& c : kCases) {
    const auto fit = screen_fit::forScreen(c.width, c.height);
    ASSERT_TRUE(fit);
    const CanvasMapping m = Canvas::mappingFor(Canvas::kReferenceSize, c.width, c.height);
    // The canvas has its origin in the middle, so the corners of a 1080x1920 layout lie at half
    // its size to each side.
    const glm::vec2 lowerLeft = m.toScreen({-540.0f, -960.0f});
    const glm::vec2 upperRight = m.toScreen({540.0f, 960.0f});
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    // The viewport is a fraction of the screen and the mapping gives pixels, hence the
    // multiplication. On 1080x2400 the lower edge is 0.1 * 2400 = 240 and the upper edge 0.9 *
    // 2400 = 2160. Half a pixel is allowed.
    EXPECT_NEAR(lowerLeft.x, fit->viewport.x * w, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(lowerLeft.y, fit->viewport.y * h, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(upperRight.x, (fit->viewport.x + fit->viewport.width) * w, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(upperRight.y, (fit->viewport.y + fit->viewport.height) * h, 0.5f) << c.width << "x" << c.height;
  }
}

class FitComponents : public ::testing::Test {
 protected:
  FitComponents() : rt(optionsFor(folder)) {}
  Camera* mainCamera() {
    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    return go->addComponent<Camera>();
  }
  // Must stay above rt: members are built in this order, and the runtime's options are made from
  // the folder.
  SaveFolder folder;
  QuietLog quiet;
  Runtime rt;
};

TEST_F(FitComponents, RatioFixRecordsTheRequestAndRefitsWhenCalledAgain) {
  rt.setScreenSize(1080, 2340);
  Camera* cam = mainCamera();
  auto* fix = cam->gameObject()->addComponent<ScreenRatioFix>();
  rt.frame(0.02f);
  ASSERT_TRUE(rt.resolutionRequest());
  EXPECT_EQ(rt.resolutionRequest()->height, 2340);
  EXPECT_TRUE(rt.resolutionRequest()->fullScreen);
  EXPECT_NEAR(cam->rect.y, 0.0897436f, kTolerance);

  rt.setScreenSize(1920, 1080);  // the window was resized
  fix->SetResolution();
  EXPECT_EQ(rt.resolutionRequest()->height, 607);
  EXPECT_NEAR(cam->rect.x, 0.341796875f, kTolerance);
  // The tall screen before this one had left y at 0.0897436. A refit that started from the
  // camera's current rectangle would keep that band, so this checks that y goes back to 0.
  EXPECT_FLOAT_EQ(cam->rect.y, 0.0f);

  // forScreen gives nothing for 0x0, so both the request and the rectangle must still be those of
  // 1920x1080.
  rt.setScreenSize(0, 0);  // minimised: the last fit stays
  fix->SetResolution();
  EXPECT_EQ(rt.resolutionRequest()->height, 607);
  EXPECT_NEAR(cam->rect.width, 0.31640625f, kTolerance);
}

TEST_F(FitComponents, CameraResolutionFitsOnceWhenCreatedAndClearsTheBands) {
  rt.setScreenSize(1536, 2048);
  Camera* cam = mainCamera();
  cam->gameObject()->addComponent<CameraResolution>();
  // Checked before any frame has run, so the fit has to happen while the component is being added.
  EXPECT_FLOAT_EQ(cam->rect.width, 0.75f);
  EXPECT_FLOAT_EQ(cam->rect.x, 0.125f);
  EXPECT_TRUE(cam->onPreCull);
  // A fit to this screen would give a width of 1, so the 0.75 below shows that no second fit took
  // place.
  rt.setScreenSize(1080, 2400);
  rt.frame(0.02f);
  EXPECT_FLOAT_EQ(cam->rect.width, 0.75f) << "computed once, when created";
  EXPECT_FALSE(rt.resolutionRequest()) << "only ScreenRatioFix asks for a resolution";
}

}  // namespace
}  // namespace tp::test
