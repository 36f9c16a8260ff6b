// The bottom panel over a running stage: which post this is, and the pairs
// still to match.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/ui_bottom_panel.h"

namespace tp {

UI_BottomPanel* buildUiBottomPanel(Transform* canvas) {
  GameObject* panel =
      UiKit::image("BottomStagePanel", canvas, Place::at({0.5f, 0.0f}, {1040.0f, 190.0f}, {0.0f, 20.0f}), "panel_white")
          ->gameObject();
  Transform* t = &panel->transform();
  Text* post = UiKit::label("PostCount", t, Place::at({0.0f, 0.5f}, {600.0f, 90.0f}, {60.0f, 0.0f}), "Post", 58.0f,
                            palette::kInk, Alignment::Left, true);
  // The number is right-aligned and ends 250 from the panel's right edge, while its caption starts
  // 240 from that edge. Extra digits therefore grow to the left, and the caption stays where it
  // is.
  Text* need = UiKit::label("NeedCount", t, Place::at({1.0f, 0.5f}, {160.0f, 110.0f}, {-250.0f, 4.0f}), "0", 84.0f,
                            palette::kAccent, Alignment::Right, true);
  UiKit::label("NeedCaption", t, Place::at({1.0f, 0.5f}, {200.0f, 60.0f}, {-40.0f, 0.0f}), "pairs left", 40.0f,
               palette::kSoftInk, Alignment::Left);
  auto* bottom = panel->addComponent<UI_BottomPanel>();
  bottom->PostCount = post;
  bottom->needCount = need;
  // Switched off last, with both labels already wired. The caller can still reach the panel
  // through the returned component to show it.
  panel->setActive(false);
  return bottom;
}

}  // namespace tp
