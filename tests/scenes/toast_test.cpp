// The toast: shown on real time over any scene, gone after its seconds, and
// never in the way of a press.

#include "core/toast.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {
namespace {

// One story in order: no toast yet, a notice over a paused scene, a press through it, its end,
// then a second notice after another load.
TEST(Toast, ShowsOnRealTimeAcrossALoadAndLetsPressesThrough) {
  Runtime rt;
  rt.setScreenSize(540, 960);
  int presses = 0;
  // Only the first scene sets the maker, so the notice shown in the second proves that it survives
  // the load.
  rt.scenes().add("First", 1, [](Runtime&) { Toast::setMaker(buildToast); });
  rt.scenes().add("Second", 2, [&presses](Runtime&) {
    RectTransform* canvas = RectTransform::create("Canvas");
    canvas->gameObject()->addComponent<Canvas>();
    // The button fills the canvas, so the toast's centre is sure to lie over it.
    UiKit::button("UnderButton", &canvas->transform(), Place::fill(), "button_white", [&presses] { ++presses; });
  });
  ASSERT_TRUE(rt.loadSceneNow("First"));
  rt.frame(0.02f);
  ASSERT_TRUE(rt.loadSceneNow("Second"));
  rt.frame(0.02f);

  EXPECT_EQ(Toast::Instance(), nullptr) << "no toast objects before the first notice";
  rt.time().timeScale = 0.0f;  // a paused stage: the toast still runs
  Toast::Show("Press back again to quit", 1.0f);
  rt.frame(0.1f);
  Toast* toast = Toast::Instance();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject()->activeInHierarchy());
  EXPECT_EQ(toast->message->text, "Press back again to quit");
  EXPECT_GT(toast->message->color.a, 0.0f);
  // The toast is now 0.3 s old and must be fully opaque.
  rt.frame(0.2f);
  EXPECT_FLOAT_EQ(toast->message->color.a, 1.0f) << "faded in";

  const glm::vec2 at = RectTransform::of(toast->gameObject())->screenCentre();
  rt.input().pressPointer(at);
  rt.frame(0.02f);
  rt.input().releasePointer(at);
  rt.frame(0.02f);
  EXPECT_EQ(presses, 1) << "a press on the toast reaches the button under it";

  // 40 frames add 0.8 s to the 0.34 s already run, 1.14 s in all, which is past the 1 s asked for.
  for (int i = 0; i < 40; ++i) rt.frame(0.02f);
  EXPECT_FALSE(toast->gameObject()->activeInHierarchy()) << "gone after its second";

  ASSERT_TRUE(rt.loadSceneNow("First"));
  rt.frame(0.02f);
  Toast::Show("Saved", 1.0f);
  rt.frame(0.02f);
  // The same pointer means that the hidden toast was shown again, not replaced.
  EXPECT_EQ(Toast::Instance(), toast) << "one toast for the whole run, kept across loads";
  EXPECT_EQ(toast->message->text, "Saved");
}

}  // namespace
}  // namespace tp
