// The fail screen: a card with the clock, the big "+60 s" ad button, and
// retry and home.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/pop_in.h"
#include "screens/ui_fail.h"
#include "stage/timer.h"

namespace tp {

// Needs the stage's timer to exist already, so the timer bar has to be built before this screen.
// The pointer is stored as given, with no null check here.
UI_Fail* buildUiFail(Transform* canvas, Timer* timer) {
  GameObject* screen = UiKit::screen("FailPanel", canvas);
  auto* fail = screen->addComponent<UI_Fail>();
  fail->timer = timer;
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {900.0f, 920.0f}), "panel_white");
  card->gameObject()->addComponent<PopIn>();
  Transform* c = &card->transform();

  // The centred pivot puts the badge's middle on the card's top edge: 100 of its 200 units stand
  // above the card and 100 hang into it. The title starts 130 down, clear of the badge.
  Image* badge = UiKit::image("Badge", c, Place::at({0.5f, 1.0f}, {200.0f, 200.0f}).withPivot({0.5f, 0.5f}),
                              "button_round_accent");
  UiKit::image("Icon", &badge->transform(), Place::at({0.5f, 0.5f}, {112.0f, 112.0f}), "icon_clock");
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {820.0f, 110.0f}, {0.0f, -130.0f}), "Time's up!", 88.0f,
               palette::kInk, Alignment::Centre, true);
  UiKit::label("Hint", c, Place::at({0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -245.0f}),
               "Watch a short video for 60 more seconds", 42.0f, palette::kSoftInk);

  // Child 0 is its label; the icon and the caption are children 1 and 2.
  Button* add = UiKit::button("Addbutton", c, Place::at({0.5f, 1.0f}, {740.0f, 210.0f}, {0.0f, -410.0f}), "button_mint",
                              bind(fail, &UI_Fail::OnAddTime));
  // Creation order sets the child indices, so the label must stay first and further children
  // belong after the caption. The left inset of 150 starts the text where the icon ends (50 +
  // 100).
  UiKit::label("Label", &add->transform(), Place::fill(150.0f, 10.0f, 150.0f, 10.0f), "+60 s", 84.0f, palette::kWhite,
               Alignment::Centre, true);
  UiKit::image("Icon", &add->transform(), Place::at({0.0f, 0.5f}, {100.0f, 100.0f}, {50.0f, 0.0f}), "icon_ad");
  UiKit::label("Caption", &add->transform(), Place::at({1.0f, 0.5f}, {150.0f, 90.0f}, {-30.0f, 0.0f}), "Watch\nad",
               32.0f, palette::kWhite, Alignment::Centre, true);
  // Gives the component the button itself, through which the three children above can be reached
  // by index.
  fail->Addbutton = add;

  // Two buttons of 370 with side margins of 50 leave 60 between them on the 900 wide card.
  UiKit::textButton("RetryButton", c, Place::at({0.0f, 0.0f}, {370.0f, 160.0f}, {50.0f, 70.0f}), "button_white",
                    "Retry", 50.0f, palette::kInk, bind(fail, &UI_Fail::OnRetry), "icon_retry");
  UiKit::textButton("HomeButton", c, Place::at({1.0f, 0.0f}, {370.0f, 160.0f}, {-50.0f, 70.0f}), "button_white", "Home",
                    50.0f, palette::kInk, bind(fail, &UI_Fail::OnHome), "icon_home");
  return fail;
}

}  // namespace tp
