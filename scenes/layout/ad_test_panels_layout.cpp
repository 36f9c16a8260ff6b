// The ad test scene's three panels, stacked: each is a card with its name, the
// rewarded ad's status line and five buttons, one per step of driving the SDK
// by hand (initialise; request and show the interstitial; request and show the
// rewarded ad).

#include <string>

#include "ads/ad_test_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

constexpr glm::vec2 kPanelSize{1000.0f, 560.0f};
constexpr glm::vec2 kButtonSize{300.0f, 124.0f};

Button* stepButton(const std::string& name, Transform* panel, glm::vec2 at, const std::string& sprite,
                   const std::string& text, std::function<void()> action) {
  Button* b = UiKit::button(name, panel, Place::at({0.5f, 1.0f}, kButtonSize, at), sprite, std::move(action));
  UiKit::label("Label", &b->transform(), Place::fill(14.0f, 10.0f, 14.0f, 10.0f), text, 34.0f, palette::kInk,
               Alignment::Centre, true);
  return b;
}

// `top`: reference pixels from the canvas top to the panel's top edge.
template <class Panel>
Panel* adTestPanel(const std::string& name, Transform* canvas, float top) {
  Image* card = UiKit::image(name, canvas, Place::at({0.5f, 1.0f}, kPanelSize, {0.0f, -top}), "panel_white");
  Transform* t = &card->transform();
  AdTestPanel* panel = card->gameObject()->addComponent<Panel>();
  UiKit::label("Title", t, Place::at({0.0f, 1.0f}, {600.0f, 70.0f}, {40.0f, -30.0f}), name, 48.0f, palette::kInk,
               Alignment::Left, true);
  panel->reward = UiKit::label("reward", t, Place::at({0.5f, 1.0f}, {920.0f, 70.0f}, {0.0f, -110.0f}),
                               "Rewarded ad: not loaded", 40.0f, palette::kAccent, Alignment::Centre, true);

  const float row1 = -210.0f;
  const float row2 = -370.0f;
  stepButton("InitButton", t, {-315.0f, row1}, "button_gold", "Init", bind(panel, &AdTestPanel::OnClickInit));
  stepButton("RequestInterstitialButton", t, {0.0f, row1}, "button_sky", "Request\ninterstitial",
             bind(panel, &AdTestPanel::OnClickRequestInterstitial));
  panel->interstitialButton = stepButton("interstitialButton", t, {315.0f, row1}, "button_mint", "Show\ninterstitial",
                                         bind(panel, &AdTestPanel::OnClickInterstitial));
  stepButton("RequestRewardButton", t, {-160.0f, row2}, "button_sky", "Request\nreward",
             bind(panel, &AdTestPanel::OnClickRequestReward));
  panel->rewardButton = stepButton("rewardButton", t, {160.0f, row2}, "button_accent", "Show\nreward",
                                   bind(panel, &AdTestPanel::OnClickReward));
  // A show button that is off reads plainly as off: greyed and see-through.
  for (Button* show : {panel->interstitialButton.get(), panel->rewardButton.get()}) {
    show->disabledTint = {0.9f, 0.9f, 0.9f, 0.45f};
    show->disabledDesaturate = 1.0f;
  }
  return static_cast<Panel*>(panel);
}

}  // namespace

GoogleAD* buildGoogleAD(Transform* canvas) {
  return adTestPanel<GoogleAD>("GoogleAD", canvas, 130.0f);
}

GoogleADTest* buildGoogleADTest(Transform* canvas) {
  return adTestPanel<GoogleADTest>("GoogleADTest", canvas, 720.0f);
}

GoogleMobileAdTest* buildGoogleMobileAdTest(Transform* canvas) {
  return adTestPanel<GoogleMobileAdTest>("GoogleMobileAdTest", canvas, 1310.0f);
}

}  // namespace tp
