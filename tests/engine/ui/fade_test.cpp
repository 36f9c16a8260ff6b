// Fading a graphic with the runtime's tweens, as the comment bubbles do.

#include <gtest/gtest.h>

#include "engine/ui/fade.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

// Follows fadeColor on real images: the colour moves over game time, stops while time is scaled to
// zero and ends exactly on the target with a callback. An image destroyed on the way gets no
// callback.
class Fade : public UiFixture {};

TEST_F(Fade, BubbleFadesToClearWhiteOnGameTimeAndEndsQuietlyWhenDestroyed) {
  Image* bubble = panel("Bubble", canvasObject, {300, 100});
  bubble->color = {0.2f, 0.4f, 0.6f, 1.0f};
  bool done = false;
  fadeColor(bubble, {1, 1, 1, 0}, 1.0f).onComplete([&] { done = true; });
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);
  EXPECT_GT(bubble->color.a, 0.0f);
  EXPECT_LT(bubble->color.a, 1.0f);
  // Paused: it stands still.
  const float halfway = bubble->color.a;
  // The scale goes to zero in mid-fade, so a frame must leave the alpha exactly as it was.
  rt.time().timeScale = 0.0f;
  rt.frame(kFrame);
  EXPECT_EQ(bubble->color.a, halfway);
  rt.time().timeScale = 1.0f;
  for (int i = 0; i < 40; ++i) rt.frame(kFrame);
  EXPECT_TRUE(done);
  EXPECT_EQ(bubble->color, glm::vec4(1, 1, 1, 0));

  Image* other = panel("Other", canvasObject, {300, 100});
  bool otherDone = false;
  fadeColor(other, {1, 1, 1, 0}, 1.0f).onComplete([&] { otherDone = true; });
  // One frame gets the fade under way before its image is destroyed.
  rt.frame(kFrame);
  Destroy(other->gameObject());
  for (int i = 0; i < 80; ++i) rt.frame(kFrame);
  EXPECT_FALSE(otherDone);
  EXPECT_TRUE(fadeColor(nullptr, {1, 1, 1, 0}, 1.0f).empty());
}

}  // namespace
}  // namespace tp::test
