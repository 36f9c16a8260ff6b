// The promotional show on a bare scene: the phase log lines and their times,
// the animation parameters (a short second phase leaves "isSecond" on beside
// "isThird"), and the counter's steps.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "menu/dummy_ad.h"
#include "menu/promo_pose.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

class PromoTest : public ::testing::Test {
 protected:
  void build(std::vector<float> speeds) {
    GameObject* star = GameObject::create("DummyAD");
    anim = star->addComponent<Animator>();
    PromoPose::install(*anim);
    GameObject* intro = GameObject::create("intro");
    // The intro starts hidden, so finding it active later shows that the show turned it on.
    intro->setActive(false);
    show = star->addComponent<DummyAD>();
    show->animationSpeeds = std::move(speeds);
    show->anime = anim;
    show->intro = intro;
  }
  void runFor(float seconds) {
    // Adding a half rounds to the nearest frame count; a quotient just under 55 would otherwise
    // lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.frame(0.02f);
  }
  static std::vector<std::string> phases() {
    std::vector<std::string> out;
    for (const std::string& t : Debug::capturedTexts()) {
      // Searching backwards from position 0 can match at the start of the line only, so this is a
      // prefix test.
      if (t.rfind("call co", 0) == 0) out.push_back(t);
    }
    return out;
  }

  QuietLog quiet;
  Runtime rt;
  Animator* anim = nullptr;
  DummyAD* show = nullptr;
};

TEST(DummyADLine, TimeIsTheShortestTextOfTheFloat) {
  EXPECT_EQ(DummyAD::phaseLine("call coFirst", 2.0f), "call coFirst2");
  EXPECT_EQ(DummyAD::phaseLine("call coThird", 4.82f), "call coThird4.82");
  // This float lies so close to 4.82 that a fixed small number of digits would print both alike.
  EXPECT_EQ(DummyAD::phaseLine("call coThird", 4.8199997f), "call coThird4.8199997");
  EXPECT_EQ(DummyAD::phaseLine("call coSixth", 0.1f), "call coSixth0.1");
}

TEST_F(PromoTest, PhasesComeOneLengthApartAfterTwoSecondsAndHandTheParametersOn) {
  build({1, 1, 1, 1, 1, 1});
  runFor(2.5f);
  EXPECT_TRUE(anim->GetBool("isFirst"));
  runFor(1.1f);  // 3.6 s: phase 2 (3 s), its half second just passed
  EXPECT_FALSE(anim->GetBool("isFirst"));
  EXPECT_TRUE(anim->GetBool("isSecond"));
  EXPECT_TRUE(show->intro->activeSelf());
  // The run is now at 8.5 s, past the sixth start at 7 s.
  runFor(4.9f);
  EXPECT_EQ(phases(), (std::vector<std::string>{"call coFirst2", "call coSecond3", "call coThird4", "call coFourth5",
                                                "call coFifth6", "call coSixth7"}));
  EXPECT_TRUE(anim->GetBool("isFifth"));
  EXPECT_FALSE(anim->GetBool("isFourth"));
  // The exit ended at 8 s, so the position must hold at its end and not run on.
  EXPECT_NEAR(show->transform().position().x, 2.0f, 1e-4f);  // the exit is 1 s long, started at 7 s
  EXPECT_NEAR(show->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(PromoTest, AShortSecondPhaseLeavesIsSecondOnBesideIsThird) {
  build({1, 0.2f, 1, 1, 1, 1});
  // The third phase starts at 2 + 1 + 0.2 = 3.2 s, before the second reaches its half second at
  // 3.5 s. Both parameters are therefore still on at 4 s.
  runFor(4.0f);
  EXPECT_TRUE(anim->GetBool("isThird"));
  EXPECT_TRUE(anim->GetBool("isSecond"));
}

TEST_F(PromoTest, CounterStartsAt3120AndStepsBy13AtMostOnceAFrame) {
  GameObject* go = GameObject::create("Counter");
  auto* ui = go->addComponent<DummyADUI>();
  ui->text = go->addComponent<Text>();
  rt.frame(0.02f);
  // The first frame already counts against the 0.05 s step and leaves 0.03 s, so the number
  // changes two frames later.
  EXPECT_EQ(ui->text->text, "3120");
  rt.frame(0.02f);
  rt.frame(0.02f);  // 0.05 - 0.06 < 0
  EXPECT_EQ(ui->text->text, "3133");
  rt.frame(0.3f);  // one long frame is still one step
  EXPECT_EQ(ui->text->text, "3146");
}

}  // namespace
}  // namespace tp::test
