// Every button over a stage, shown or hidden, is big enough for a thumb:
// at least 120 x 120 reference pixels.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using TouchTargets = StageWorld;

void collectButtons(Transform& t, std::vector<Button*>& out) {
  if (Button* b = t.gameObject()->getComponent<Button>()) out.push_back(b);
  for (Transform* child : t.children()) collectButtons(*child, out);
}

TEST_F(TouchTargets, EveryStageButtonIsAtLeast120ReferencePixelsSquare) {
  for (int n : {0, 1}) {
    saveRecord(n);
    BareStageDef def;
    def.tuning.tutorial = n == 0;
    load(def);
    std::vector<Button*> buttons;
    collectButtons(rt_->findObjectOfType<Canvas>()->transform(), buttons);
    EXPECT_GE(buttons.size(), 11u);  // pause, two on the multiplier, three each on fail and pause, two on the clear
    for (Button* b : buttons) {
      const UiRect r = RectTransform::of(b->gameObject())->rect();
      EXPECT_GE(r.width, 120.0f) << b->name();
      EXPECT_GE(r.height, 120.0f) << b->name();
    }
  }
}

}  // namespace
}  // namespace tp::test
