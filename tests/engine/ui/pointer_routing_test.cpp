// Which element takes a press: the top-most visible raycast target, handed to
// its nearest handler; hidden elements take nothing; a press the UI takes never
// reaches the 3D world.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tp::test {
namespace {

// Stands in for the 3D world's picking, which asks after the UI.
class WorldPicks final : public Subsystem {
 public:
  explicit WorldPicks(Runtime&) {}
  int pointerPriority() const override { return 100; }
  GameObject* pickPointer(glm::vec2) override {
    ++asked;
    return nullptr;
  }
  int asked = 0;
};

class PointerRouting : public UiFixture {};

TEST_F(PointerRouting, LaterSiblingsAreOnTopAndSiblingOrderChangesIt) {
  Image* back = panel("Back", canvasObject, {400, 400});
  Image* front = panel("Front", canvasObject, {200, 200});
  const glm::vec2 middle = ui().screenPointOf(*front->gameObject());
  EXPECT_EQ(ui().raycast(middle), front->gameObject());
  // Outside the front panel the back one takes it.
  EXPECT_EQ(ui().raycast(middle + glm::vec2(70, 70)), back->gameObject());
  front->transform().setAsFirstSibling();
  EXPECT_EQ(ui().raycast(middle), back->gameObject());
}

TEST_F(PointerRouting, HiddenDisabledAndNonTargetElementsTakeNothing) {
  Image* back = panel("Back", canvasObject, {400, 400});
  Image* front = panel("Front", canvasObject, {400, 400});
  const glm::vec2 middle = ui().screenPointOf(*front->gameObject());
  front->gameObject()->setActive(false);
  EXPECT_EQ(ui().raycast(middle), back->gameObject());
  front->gameObject()->setActive(true);
  front->setEnabled(false);
  EXPECT_EQ(ui().raycast(middle), back->gameObject());
  front->setEnabled(true);
  front->raycastTarget = false;
  EXPECT_EQ(ui().raycast(middle), back->gameObject());
  // A hidden parent hides its children too; then nothing is left.
  back->gameObject()->setActive(false);
  front->gameObject()->setActive(false);
  EXPECT_EQ(ui().raycast(middle), nullptr);
  // A whole canvas switched off takes nothing either.
  back->gameObject()->setActive(true);
  canvasObject->setActive(false);
  EXPECT_EQ(ui().raycast(middle), nullptr);
}

TEST_F(PointerRouting, PressGoesToTheNearestHandlerAndLabelsLetItThrough) {
  Image* tile = panel("Tile", canvasObject, {300, 300});
  Button* button = tile->gameObject()->addComponent<Button>();
  Image* picture = panel("Picture", tile->gameObject(), {200, 200});
  Text* label = element("Label", tile->gameObject(), {300, 300})->gameObject()->addComponent<Text>("Boost");
  const glm::vec2 middle = ui().screenPointOf(*tile->gameObject());
  EXPECT_EQ(ui().elementAt(middle), picture->gameObject()) << "labels are no raycast targets by default";
  EXPECT_EQ(ui().raycast(middle), button->gameObject());
  label->raycastTarget = true;
  EXPECT_EQ(ui().elementAt(middle), label->gameObject());
  EXPECT_EQ(ui().raycast(middle), button->gameObject());
  // A disabled handler hands nothing: the element itself takes the press.
  button->setEnabled(false);
  EXPECT_EQ(ui().raycast(middle), label->gameObject());
}

TEST_F(PointerRouting, UiPressNeverReachesTheWorldAndEmptyCanvasDoes) {
  WorldPicks& world = rt.system<WorldPicks>();
  Image* bar = panel("TopPanel", canvasObject, {1080, 300}, {0, 810});
  tap(bar->gameObject());
  EXPECT_EQ(world.asked, 0) << "the panel took the press";
  tap(glm::vec2(270, 400));  // the middle of the screen shows the stage
  EXPECT_EQ(world.asked, 1);
}

TEST_F(PointerRouting, MasksClipPressesAndCanvasOrderDecides) {
  RectTransform* viewport = element("Viewport", canvasObject, {200, 200});
  viewport->gameObject()->addComponent<RectMask>();
  Image* wide = panel("Wide", viewport->gameObject(), {600, 200});
  const glm::vec2 inside = ui().screenPointOf(*viewport->gameObject());
  const glm::vec2 outside = inside + glm::vec2(120, 0);  // on the wide panel, beyond the mask
  EXPECT_EQ(ui().raycast(inside), wide->gameObject());
  EXPECT_EQ(ui().raycast(outside), nullptr);

  // A second canvas draws later and takes presses first; a lower sorting order puts it below.
  GameObject* overlay = GameObject::create("Overlay");
  overlay->addComponent<Canvas>();
  Image* cover = panel("Cover", overlay, {1080, 1920});
  rt.frame(kFrame);
  EXPECT_EQ(ui().raycast(inside), cover->gameObject());
  overlay->getComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(ui().raycast(inside), wide->gameObject());
}

}  // namespace
}  // namespace tp::test
