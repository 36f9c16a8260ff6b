// The stage's own labels on the canvas: the countdown bar and the combo label.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "stage/combo_system.h"
#include "stage/timer.h"

namespace tp {

Timer* buildTimerBar(Transform* canvas) {
  Image* frame =
      UiKit::image("TimerFrame", canvas, Place::at({0.5f, 1.0f}, {1000.0f, 56.0f}, {0.0f, -310.0f}), "timer_frame");
  Image* fill = UiKit::image("TimerBar", &frame->transform(), Place::fill(6.0f, 6.0f, 6.0f, 6.0f), "timer_fill",
                             {140.0f / 255.0f, 215.0f / 255.0f, 70.0f / 255.0f, 1.0f});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // The bar lets presses through to the crowd under it.
  frame->raycastTarget = false;
  fill->raycastTarget = false;
  return fill->gameObject()->addComponent<Timer>();
}

// Over the front half of the match zone, just above the bottom panel: off the
// floor, and under the feet of a character waiting in the zone.
ComboSystem* buildComboLabel(Transform* canvas) {
  Text* label = UiKit::label("ComboLabel", canvas, Place::at({0.5f, 0.0f}, {900.0f, 120.0f}, {0.0f, 270.0f}),
                             "Combo x 0", 84.0f, palette::kAccent, Alignment::Centre, true);
  label->shadowColor = {1.0f, 1.0f, 1.0f, 0.9f};
  label->color.a = 0.0f;
  return label->gameObject()->addComponent<ComboSystem>();
}

}  // namespace tp
