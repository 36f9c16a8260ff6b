// The fade's alpha over its time, its endings and a fade of no length; the
// tutorial's delayed hint, closing it early, and both at time scale 0. When
// the hint shows on the real stage, and which stage has it, is in tests/play/.

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/ui_fade_in_out.h"
#include "screens/ui_tutorial.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class FadeAndTutorial : public StageWorld {
 protected:
  // A white full-screen image on the stage's canvas with a fade of its own.
  UI_FadeInOut* makeFade(Fade fade, float seconds) {
    Canvas* canvas = rt_->findObjectOfType<Canvas>();
    RectTransform* rect = RectTransform::create("TestFade", &canvas->transform());
    rect->stretch();
    image_ = rect->gameObject()->addComponent<Image>();
    auto* f = rect->gameObject()->addComponent<UI_FadeInOut>();
    f->fade = fade;
    f->fadeTime = seconds;
    return f;
  }
  // A stage still in its start delay, as the real one is for its first 9 s:
  // nothing but the fades and the tutorial moves.
  void loadWaiting(bool tutorial = false) {
    BareStageDef def{.waitTime = 30.0f};
    def.tuning.tutorial = tutorial;
    load(def);
  }
  float alpha() const { return image_->color.a; }
  UI_Tutorial* tutorial() { return rt_->findObjectOfType<UI_Tutorial>(); }
  GameObject* hint() { return tutorial()->transform().getChild(0)->gameObject(); }

  // Points at the image of the latest makeFade call, which is the one alpha() reads.
  Image* image_ = nullptr;
};

TEST_F(FadeAndTutorial, AHalfSecondFadeInGoesFromOpaqueToHidden) {
  saveRecord(1);
  loadWaiting();
  UI_FadeInOut* fade = makeFade(Fade::In, 0.5f);
  frame();
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  const double start = rt_->time().time - kFrame;
  runFor(0.24f);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  ASSERT_TRUE(runUntil([&] { return !fade->gameObject()->activeSelf(); }, 1.0f));
  // Hidden in the first frame after its half second.
  EXPECT_GT(rt_->time().time - start, 0.5);
  EXPECT_LE(rt_->time().time - start, 0.5 + 2.5 * kFrame);
}

TEST_F(FadeAndTutorial, AFadeOutEndsShownAndNearlyClear) {
  saveRecord(1);
  loadWaiting();
  UI_FadeInOut* fade = makeFade(Fade::Out, 0.5f);
  runFor(1.0f);
  EXPECT_TRUE(fade->stopped());
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_LT(alpha(), 0.05f);
}

TEST_F(FadeAndTutorial, ShorteningARunningFadeEndsItNextFrame) {
  saveRecord(1);
  loadWaiting();
  UI_FadeInOut* fade = makeFade(Fade::In, 2.0f);
  runFor(0.5f);
  fade->fadeTime = 0.3f;
  frame();
  EXPECT_FALSE(fade->gameObject()->activeSelf());
}

TEST_F(FadeAndTutorial, AFadeOfNoLengthIsOverAtOnceWithoutDividingByZero) {
  saveRecord(1);
  loadWaiting();
  for (float seconds : {0.0f, -1.0f}) {
    UI_FadeInOut* in = makeFade(Fade::In, seconds);
    frame();
    EXPECT_FALSE(in->gameObject()->activeSelf()) << seconds;
    UI_FadeInOut* out = makeFade(Fade::Out, seconds);
    frame();
    EXPECT_TRUE(out->stopped());
    EXPECT_TRUE(out->gameObject()->activeSelf());
    EXPECT_EQ(alpha(), 0.0f) << seconds;
  }
}

TEST_F(FadeAndTutorial, AtTimeScaleZeroNeitherTheFadeNorTheTutorialDelayMoves) {
  saveRecord(0);
  loadWaiting(true);
  UI_FadeInOut* fade = makeFade(Fade::In, 0.5f);
  runFor(0.2f);
  Time::setTimeScale(0.0f);
  frame();
  const float before = alpha();
  runFor(15.0f);
  EXPECT_FLOAT_EQ(alpha(), before);
  EXPECT_TRUE(fade->gameObject()->activeSelf());
  EXPECT_FALSE(hint()->activeSelf());
  Time::setTimeScale(1.0f);
  runFor(tutorial()->ActiveTime);
  EXPECT_TRUE(hint()->activeSelf());
}

TEST_F(FadeAndTutorial, ATutorialClosedBeforeItsDelayNeverShowsItsHint) {
  saveRecord(0);
  loadWaiting(true);
  runFor(2.0f);
  GameObject* hintObject = hint();
  // The close button sits on the hint's card: not there before the hint.
  GameObject* close = named(tutorial()->gameObject(), "ClosedTutorialButton");
  ASSERT_TRUE(close->transform().isChildOf(&hintObject->transform()));
  EXPECT_FALSE(close->activeInHierarchy());
  tutorial()->OnClosedTutorial();
  EXPECT_EQ(rt_->findObjectOfType<UI_Tutorial>(), nullptr);
  runFor(12.0f);
  EXPECT_FALSE(hintObject->activeSelf());
}

}  // namespace
}  // namespace tp::test
