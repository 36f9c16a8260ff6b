// The reward multiplier screen: confetti at once, then a card with the
// five-zone bar, its sliding heart pointer, the ad button and the decline.

#include <fmt/format.h>

#include "content/reward_bar.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/confetti_burst.h"
#include "screens/first_tip.h"
#include "screens/pop_in.h"
#include "screens/ui_ad.h"

namespace tp {

namespace {

// The bar as drawn: its picture is 1000 px wide with the zones between 12 and
// 988; shown at 900 px.
constexpr float kBarWidth = 900.0f;
constexpr float kBarHeight = 144.0f;
constexpr float kZoneLeft = -kBarWidth * 0.5f + 12.0f * 0.9f;
constexpr float kZonesWidth = 976.0f * 0.9f;
// A marker stands this many reference pixels left of its zone's right edge.
constexpr float kMarkerInset = 21.65f;

GameObject* buildConfetti(Transform* parent) {
  RectTransform* burst = UiKit::element("ClearParticle", parent, Place::at({0.5f, 0.5f}, {10.0f, 10.0f}, {0, 260}));
  const glm::vec4 colours[] = {
      palette::kAccent, {1.0f, 0.85f, 0.35f, 1.0f}, {0.45f, 0.8f, 0.96f, 1.0f}, {0.55f, 0.88f, 0.7f, 1.0f}};
  const char* shapes[] = {"icon_heart", "icon_star", "white", "icon_heart", "white", "icon_star"};
  for (int i = 0; i < 26; ++i) {
    const bool bit = std::string(shapes[i % 6]) == "white";
    Image* piece = UiKit::image(fmt::format("Piece{0:02}", i), &burst->transform(),
                                Place::at({0.5f, 0.5f}, bit ? glm::vec2(26.0f, 40.0f) : glm::vec2(64.0f, 64.0f)),
                                shapes[i % 6], colours[i % 4]);
    piece->raycastTarget = false;
  }
  burst->gameObject()->addComponent<ConfettiBurst>();
  burst->gameObject()->setActive(false);
  return burst->gameObject();
}

}  // namespace

UI_Ad* buildUiAd(Transform* canvas) {
  GameObject* screen = UiKit::screen("AdPanel", canvas);
  Transform* root = &screen->transform();
  auto* ad = screen->addComponent<UI_Ad>();

  Image* card =
      UiKit::image("ClearPanel", root, Place::at({0.5f, 0.5f}, {960.0f, 1080.0f}, {0.0f, -40.0f}), "panel_white");
  // The pointer starts as the card shows: only its height may pop.
  card->gameObject()->addComponent<PopIn>()->keepWidth = true;
  ad->ClearPanel = card->gameObject();
  Transform* c = &card->transform();
  Image* badge = UiKit::image("Badge", c, Place::at({0.5f, 1.0f}, {180.0f, 180.0f}).withPivot({0.5f, 0.5f}),
                              "button_round_accent");
  UiKit::image("Icon", &badge->transform(), Place::at({0.5f, 0.5f}, {100.0f, 100.0f}), "icon_check");
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {880.0f, 100.0f}, {0.0f, -120.0f}), "Post complete!", 80.0f,
               palette::kInk, Alignment::Centre, true);
  UiKit::label("Hint", c, Place::at({0.5f, 1.0f}, {820.0f, 110.0f}, {0.0f, -225.0f}),
               "Where the heart stops, your likes multiply", 40.0f, palette::kSoftInk);

  Image* bar =
      UiKit::image("RewardBar", c, Place::at({0.5f, 1.0f}, {kBarWidth, kBarHeight}, {0.0f, -470.0f}), "reward_bar");
  // A marker per zone, its zone's width by the zone's odds.
  for (std::size_t i = 0; i < reward_bar::kZones; ++i) {
    const float right = kZoneLeft + kZonesWidth * static_cast<float>(reward_bar::zoneEnd(i));
    ad->targets.emplace_back(UiKit::element(fmt::format("Target{0}", i), &bar->transform(),
                                            Place::at({0.5f, 0.5f}, {4.0f, 4.0f}, {right - kMarkerInset, 0.0f})));
  }
  Image* pointer = UiKit::image(
      "movePoint", &bar->transform(),
      Place::at({0.5f, 1.0f}, {84.0f, 112.0f}, {kZoneLeft + 10.0f, -34.0f}).withPivot({0.5f, 0.0f}), "reward_pointer");
  pointer->raycastTarget = false;
  ad->movePoint = pointer;
  // World units are hundredths of a reference pixel. About 2.3 s of sliding
  // (1.7 to 3.2 s) over two to three lengths of the bar. The random factor
  // holds for a third of a second at a time: few enough draws that the stop
  // spreads over the whole bar, so each zone's odds are its width.
  ad->speed = 0.34f;
  ad->speedDecrease = 0.03f;
  ad->randomFactorSeconds = 0.35f;
  // The right line a pixel inside the last zone's end, so a heart resting
  // on it still lies in that zone.
  ad->minMaxMovePoint = {kZoneLeft / 100.0f, (-kZoneLeft - 1.0f) / 100.0f};

  Button* adButton = UiKit::button("ADButton", c, Place::at({0.5f, 0.0f}, {720.0f, 200.0f}, {0.0f, 250.0f}),
                                   "button_accent", bind(ad, &UI_Ad::OnClickAD));
  UiKit::image("Icon", &adButton->transform(), Place::at({0.0f, 0.5f}, {96.0f, 96.0f}, {50.0f, 0.0f}), "icon_ad");
  ad->adText = UiKit::label("adText", &adButton->transform(), Place::fill(150.0f, 10.0f, 40.0f, 10.0f),
                            UI_Ad::kSlidingLabel, 60.0f, palette::kWhite, Alignment::Centre, true);
  adButton->setInteractable(false);
  ad->ADButton = adButton;
  UiKit::textButton("NoThankButton", c, Place::at({0.5f, 0.0f}, {480.0f, 140.0f}, {0.0f, 70.0f}), "button_white",
                    "No, thanks", 46.0f, palette::kSoftInk, bind(ad, &UI_Ad::OnNoThank));
  card->gameObject()->setActive(false);
  // Above the card's badge.
  ad->tip = buildFirstTip(root, FirstTip::kMultiplier,
                          "Stop the heart on a big number, then watch an ad to multiply your likes",
                          Place::at({0.5f, 1.0f}, {1000.0f, 130.0f}, {0.0f, -250.0f}));
  // Over the card, so the burst flies across it.
  ad->ClearParticle = buildConfetti(root);
  return ad;
}

}  // namespace tp
