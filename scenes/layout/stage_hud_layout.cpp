// The stage's own labels on the canvas: the countdown bar, the combo label
// and the "+N" of a match.

#include "content/asset_catalog.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/timer_readout.h"
#include "stage/combo_pop.h"
#include "stage/combo_system.h"
#include "stage/timer.h"

namespace tp {

Timer* buildTimerBar(Transform* canvas) {
  // The bar, and beside it at the right the seconds left.
  Image* frame =
      UiKit::image("TimerFrame", canvas, Place::at({0.5f, 1.0f}, {850.0f, 56.0f}, {-65.0f, -310.0f}), "timer_frame");
  Image* fill = UiKit::image("TimerBar", &frame->transform(), Place::fill(6.0f, 6.0f, 6.0f, 6.0f), "timer_fill",
                             {140.0f / 255.0f, 215.0f / 255.0f, 70.0f / 255.0f, 1.0f});
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // The bar lets presses through to the crowd under it.
  frame->raycastTarget = false;
  fill->raycastTarget = false;
  auto* timer = fill->gameObject()->addComponent<Timer>();
  // Level with the bar's middle; not a child of the frame, so the frame's pulse leaves it in place.
  Text* seconds = UiKit::label("TimeLeft", canvas,
                               Place::at({1.0f, 1.0f}, {150.0f, 90.0f}, {-25.0f, -338.0f}).withPivot({1.0f, 0.5f}),
                               "60", 58.0f, palette::kInk, Alignment::Centre, true);
  seconds->wrap = false;
  seconds->shadowColor = {1.0f, 1.0f, 1.0f, 0.9f};
  seconds->gameObject()->addComponent<DrawGroup>();
  auto* readout = fill->gameObject()->addComponent<TimerReadout>();
  readout->secondsText = seconds;
  readout->pulseGroup = frame->gameObject()->addComponent<DrawGroup>();
  readout->tickClip = AudioClip::load(content::assetDir() + "/" + std::string(content::kTimerTickPath));
  return timer;
}

// Over the front half of the match zone, just above the bottom panel: off the
// floor, and under the feet of a character waiting in the zone.
ComboSystem* buildComboLabel(Transform* canvas) {
  Text* label = UiKit::label("ComboLabel", canvas, Place::at({0.5f, 0.0f}, {900.0f, 120.0f}, {0.0f, 270.0f}),
                             "Combo x 0", 84.0f, palette::kAccent, Alignment::Centre, true);
  label->shadowColor = {1.0f, 1.0f, 1.0f, 0.9f};
  label->color.a = 0.0f;
  auto* combo = label->gameObject()->addComponent<ComboSystem>();
  label->gameObject()->addComponent<DrawGroup>();
  label->gameObject()->addComponent<ComboPop>();
  return combo;
}

std::vector<Ref<Text>> buildGainLabels(Transform* canvas) {
  // Three, so a quick run of matches never takes a label still rising.
  RectTransform* layer = UiKit::element("FollowerGains", canvas, Place::fill());
  std::vector<Ref<Text>> labels;
  for (int i = 0; i < 3; ++i) {
    Text* gain = UiKit::label("Gain", &layer->transform(), Place::at({0.5f, 0.5f}, {420.0f, 140.0f}), "+10", 100.0f,
                              palette::kWhite, Alignment::Centre, true);
    // White on a deep coral shadow: it reads over the pink zone, the sparks and the floor alike.
    gain->wrap = false;
    gain->shadowColor = palette::colour(house::kAccentDeep, 0.9f);
    gain->shadowOffset = {0.0f, -6.0f};
    gain->gameObject()->addComponent<DrawGroup>();
    gain->gameObject()->setActive(false);
    labels.emplace_back(gain);
  }
  return labels;
}

}  // namespace tp
