// Buttons: a click is a press and a release over the same button; buttons that
// are not interactable ignore presses; listeners come and go at run time.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    Image* img = panel("Button", canvasObject, {300, 120}, {0, -200});
    button = img->gameObject()->addComponent<Button>();
    button->onClick.addListener([this] { ++clicks; });
    rt.frame(kFrame);
  }
  glm::vec2 centre() { return ui().screenPointOf(*button->gameObject()); }

  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickFiresOnReleaseOverTheSameButton) {
  rt.input().pressPointer(centre());
  rt.frame(kFrame);
  EXPECT_EQ(clicks, 0) << "a press alone is no click";
  EXPECT_TRUE(button->isPressed());
  rt.input().releasePointer(centre() + glm::vec2(20, 5));  // still on the button
  rt.frame(kFrame);
  EXPECT_EQ(clicks, 1);

  // Dragged off before the release: no click.
  rt.input().pressPointer(centre());
  rt.frame(kFrame);
  rt.input().movePointer({10, 10});
  rt.frame(kFrame);
  rt.input().releasePointer({10, 10});
  rt.frame(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresClicksButStillCoversTheWorld) {
  button->setInteractable(false);
  tap(centre());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
  // The press still lands on the button, not on whatever is behind it.
  EXPECT_EQ(ui().raycast(centre()), button->gameObject());

  // Made non-interactable while held down: the release clicks nothing either.
  button->setInteractable(true);
  rt.input().pressPointer(centre());
  rt.frame(kFrame);
  button->setInteractable(false);
  rt.input().releasePointer(centre());
  rt.frame(kFrame);
  EXPECT_EQ(clicks, 0);

  button->setInteractable(true);
  tap(centre());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersAddedAndRemovedAtRunTime) {
  std::vector<int> order;
  const int first = button->onClick.addListener([&] { order.push_back(1); });
  int added = 0;
  button->onClick.addListener([&] {
    order.push_back(2);
    // Added during a click: called from the next click on.
    if (added++ == 0) button->onClick.addListener([&] { order.push_back(3); });
  });
  tap(centre());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  EXPECT_TRUE(button->onClick.removeListener(first));
  EXPECT_FALSE(button->onClick.removeListener(first)) << "an id is removed once";
  tap(centre());
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
  Debug::clearCapture();
  button->onClick.removeAllListeners();
  button->onClick.addListener([] { throw std::runtime_error("boom"); });
  button->onClick.addListener([this] { ++clicks; });
  tap(centre());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Debug::hasLineContaining("boom"));
}

TEST_F(ButtonTest, PressedLookDarkensAndShrinksAndDisabledLookDims) {
  rt.input().pressPointer(centre());
  for (int i = 0; i < 10; ++i) rt.frame(kFrame);
  EXPECT_LT(button->visualScale(), 1.0f);
  EXPECT_LT(button->visualTint().r, 1.0f);
  rt.input().releasePointer(centre());
  for (int i = 0; i < 10; ++i) rt.frame(kFrame);
  EXPECT_NEAR(button->visualScale(), 1.0f, 1e-3);
  button->setInteractable(false);
  for (int i = 0; i < 10; ++i) rt.frame(kFrame);
  EXPECT_LT(button->visualTint().a, 1.0f);
  EXPECT_GT(button->visualDesaturate(), 0.5f);
}

}  // namespace
}  // namespace tp::test
