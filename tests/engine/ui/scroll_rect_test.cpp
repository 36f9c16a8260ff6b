// The scrolling list: dragging, gliding, bounds, and buttons in the list that
// turn into a scroll when the press moves.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    Image* view = panel("Gallery", canvasObject, {800, 600});
    scroll = view->gameObject()->addComponent<ScrollRect>();
    RectTransform* content = element("Content", view->gameObject(), {800, 0}, {}, {0.5f, 1.0f});
    auto* list = content->gameObject()->addComponent<VerticalLayoutGroup>();
    list->fitToContent = true;
    for (int i = 0; i < 10; ++i) {
      Image* tile = panel("Tile" + std::to_string(i), content->gameObject(), {800, 200});
      tiles.push_back(tile->gameObject()->addComponent<Button>());
      tiles.back()->onClick.addListener([this, i] { clicked.push_back(i); });
    }
    scroll->content = content;
    rt.frame(kFrame);
  }
  // Drags from `from` by `by` screen pixels in `steps` frames, then releases.
  void drag(glm::vec2 from, glm::vec2 by, int steps) {
    rt.input().pressPointer(from);
    rt.frame(kFrame);
    for (int i = 1; i <= steps; ++i) {
      rt.input().movePointer(from + by * (static_cast<float>(i) / steps));
      rt.frame(kFrame);
    }
    rt.input().releasePointer(from + by);
    rt.frame(kFrame);
  }
  float contentTop() { return scroll->content->worldRect().yMax() * 100.0f; }
  float viewTop() { return RectTransform::of(scroll->gameObject())->worldRect().yMax() * 100.0f; }

  ScrollRect* scroll = nullptr;
  std::vector<Button*> tiles;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndBoundsHoldAtBothEnds) {
  const glm::vec2 middle = ui().screenPointOf(*scroll->gameObject());
  scroll->inertia = false;
  // Pulling down at the top goes nowhere.
  drag(middle, {0, -100}, 5);
  EXPECT_NEAR(contentTop(), viewTop(), 1e-2);
  // Pushing up 100 screen pixels scrolls 200 reference pixels; a press that moved is no click.
  drag(middle, {0, 100}, 5);
  EXPECT_NEAR(contentTop() - viewTop(), 200, 1e-2);
  EXPECT_TRUE(clicked.empty());
  EXPECT_NEAR(scroll->normalizedPosition().y, 200.0f / (2000 - 600), 1e-4);
  // Far past the end: the last tile rests on the viewport's bottom edge.
  drag(middle, {0, 400}, 5);
  drag(middle, {0, 400}, 5);
  EXPECT_NEAR(contentTop() - viewTop(), 2000 - 600, 1e-2);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-5);

  // A tap without moving still clicks the tile under it.
  scroll->setNormalizedPosition({0, 0});
  tap(middle + glm::vec2(0, 120));  // 240 px above the centre: the second tile
  EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ScrollRectTest, ReleasedWithSpeedItGlidesSlowsAndStops) {
  const glm::vec2 middle = ui().screenPointOf(*scroll->gameObject());
  drag(middle, {0, 60}, 3);
  const float afterRelease = contentTop();
  EXPECT_GT(scroll->velocity().y, 0.0f);
  rt.frame(kFrame);
  const float speed1 = scroll->velocity().y;
  EXPECT_GT(contentTop(), afterRelease) << "it glides on";
  for (int i = 0; i < 30; ++i) rt.frame(kFrame);
  EXPECT_LT(scroll->velocity().y, speed1) << "and slows down";
  for (int i = 0; i < 600; ++i) rt.frame(kFrame);
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  EXPECT_LE(contentTop() - viewTop(), 2000 - 600 + 1e-2);
}

TEST_F(ScrollRectTest, TilesOutsideTheViewportTakeNoPresses) {
  // The tile just below the viewport's bottom edge exists but is clipped away.
  const UiRect view = RectTransform::of(scroll->gameObject())->screenRect();
  const glm::vec2 below{view.centre().x, view.y - 20};
  EXPECT_EQ(ui().raycast(below), nullptr);
}

}  // namespace
}  // namespace tp::test
