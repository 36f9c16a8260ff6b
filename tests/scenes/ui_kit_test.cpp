// Scene data's UI shorthands: a place per element, and buttons bound to a
// screen's operation for as long as that screen lives.

#include "scenes/ui_kit.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace tp {
namespace {

// Covers the two helpers that scene data leans on. The first test presses a button bound to a
// small counting component, then copies the screen and destroys it, to see whose counter each
// press reaches. The second builds elements under a 400 by 200 parent and reads the resulting
// anchors, offsets and size back.
struct CountingScreen final : Component {
  int presses = 0;
  void OnPress() { ++presses; }
};

TEST(UiKit, BoundButtonCallsItsScreenAndACopyCallsTheCopy) {
  Runtime rt;
  GameObject* screen = GameObject::create("Screen");
  auto* counter = screen->addComponent<CountingScreen>();
  auto* button = GameObject::create("OkButton")->addComponent<Button>();
  button->transform().setParent(&screen->transform(), false);
  button->onClick.addListener(bind(counter, &CountingScreen::OnPress));
  button->onClick.invoke();
  EXPECT_EQ(counter->presses, 1);

  // Copied after one press, so the copy's counter starts at 1 and its own button takes it to 2,
  // while the original stays at 1.
  GameObject* copy = Instantiate(screen);
  auto* copiedCounter = copy->getComponent<CountingScreen>();
  copy->transform().getChild(0)->gameObject()->getComponent<Button>()->onClick.invoke();
  EXPECT_EQ(copiedCounter->presses, 2) << "the copy starts with the original's count and its button calls the copy";
  EXPECT_EQ(counter->presses, 1);

  Destroy(screen);
  rt.frame(0.02f);
  Destroy(copy);
  auto* orphan = GameObject::create("Orphan")->addComponent<Button>();
  // The orphan button belongs to neither screen, so it outlives the copy. It is bound after
  // Destroy(copy) but before the frame that follows, and pressed only after that frame.
  orphan->onClick.addListener(bind(copiedCounter, &CountingScreen::OnPress));
  rt.frame(0.02f);
  orphan->onClick.invoke();  // the screen is gone: nothing is called (a stale call would be a use after free)
}

TEST(UiKit, PlaceAnchorsAtAPointOrFillsTheParent) {
  Runtime rt;
  RectTransform* parent = RectTransform::create("Parent");
  parent->place({0.5f, 0.5f}, {400.0f, 200.0f});
  // withPivot changes the pivot alone; the anchor, size and position given to Place::at stay as
  // they are.
  RectTransform* corner = UiKit::element(
      "Corner", &parent->transform(), Place::at({0.0f, 1.0f}, {50.0f, 20.0f}, {10.0f, -5.0f}).withPivot({0.0f, 0.0f}));
  EXPECT_EQ(corner->anchorMin(), glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(corner->pivot(), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(corner->sizeDelta(), glm::vec2(50.0f, 20.0f));
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(10.0f, -5.0f));

  // The margins run left, bottom, right, top: 10 + 30 comes off the width and 20 + 40 off the
  // height. The top margin reads back negated, as offsetMax.y of -40.
  RectTransform* inset = UiKit::element("Inset", &parent->transform(), Place::fill(10.0f, 20.0f, 30.0f, 40.0f));
  const UiRect r = inset->rect();
  EXPECT_FLOAT_EQ(r.width, 400.0f - 40.0f);
  EXPECT_FLOAT_EQ(r.height, 200.0f - 60.0f);
  EXPECT_FLOAT_EQ(inset->offsetMin().x, 10.0f);
  EXPECT_FLOAT_EQ(inset->offsetMax().y, -40.0f);
}

}  // namespace
}  // namespace tp
