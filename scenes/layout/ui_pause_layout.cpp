// The pause screen: a card with the post count and resume, retry and home.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/pop_in.h"
#include "screens/ui_pause.h"

namespace tp {

// Builds the pause card and binds its three buttons to the pause component on the screen object.
// The component is added first because the bindings and the stored post count label need it. PopIn
// goes on the card, so the screen behind it is not part of that effect.
UI_Pause* buildUiPause(Transform* canvas) {
  GameObject* screen = UiKit::screen("PausePanel", canvas);
  auto* pause = screen->addComponent<UI_Pause>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {860.0f, 960.0f}), "panel_white");
  card->gameObject()->addComponent<PopIn>();
  Transform* c = &card->transform();

  // The centred pivot puts the badge astride the card's top edge: of its 180, 90 stand above and
  // 90 below, so the title at -115 clears it by 25.
  Image* badge =
      UiKit::image("Badge", c, Place::at({0.5f, 1.0f}, {180.0f, 180.0f}).withPivot({0.5f, 0.5f}), "button_round_white");
  UiKit::image("Icon", &badge->transform(), Place::at({0.5f, 0.5f}, {96.0f, 96.0f}), "icon_pause", palette::kAccent);
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {780.0f, 110.0f}, {0.0f, -115.0f}), "Paused", 88.0f, palette::kInk,
               Alignment::Centre, true);
  pause->stageCount = UiKit::label("stageCount", c, Place::at({0.5f, 1.0f}, {780.0f, 70.0f}, {0.0f, -225.0f}),
                                   "Posts 0", 46.0f, palette::kSoftInk);

  // Kept in a variable because it is also the screen's way back: leaving the pause screen that way
  // resumes play instead of retrying or going home.
  Button* resume =
      UiKit::textButton("ReStartButton", c, Place::at({0.5f, 1.0f}, {660.0f, 180.0f}, {0.0f, -350.0f}), "button_accent",
                        "Resume", 60.0f, palette::kWhite, bind(pause, &UI_Pause::OnReStart), "icon_play");
  UiKit::textButton("RetryButton", c, Place::at({0.5f, 1.0f}, {660.0f, 160.0f}, {0.0f, -565.0f}), "button_white",
                    "Retry", 52.0f, palette::kInk, bind(pause, &UI_Pause::OnRetry), "icon_retry");
  UiKit::textButton("HomeButton", c, Place::at({0.5f, 1.0f}, {660.0f, 160.0f}, {0.0f, -750.0f}), "button_white", "Home",
                    52.0f, palette::kInk, bind(pause, &UI_Pause::OnHome), "icon_home");
  UiKit::backOf(screen, resume);
  return pause;
}

}  // namespace tp
