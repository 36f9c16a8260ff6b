// The stage's opening and the tutorial overlay: the stage comes in from white
// with the intro sound; the tutorial stage shows a hand that drags a
// character into the zone right after play starts, and a skip button.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/stage_layout.h"
#include "scenes/ui_kit.h"
#include "screens/tutorial_hand.h"
#include "screens/ui_fade_in_out.h"
#include "screens/ui_stage_intro.h"
#include "screens/ui_tutorial.h"

namespace tp {

UI_StageIntro* buildUiStageIntro(Transform* canvas) {
  Image* white = UiKit::image("StageIntro", canvas, Place::fill(), "white");
  white->raycastTarget = false;
  auto* fade = white->gameObject()->addComponent<UI_FadeInOut>();
  fade->fade = Fade::In;
  fade->fadeTime = 0.6f;
  return white->gameObject()->addComponent<UI_StageIntro>();
}

UI_Tutorial* buildUiTutorial(Transform* canvas) {
  RectTransform* overlay = UiKit::element("Tutorial", canvas, Place::fill());
  auto* tutorial = overlay->gameObject()->addComponent<UI_Tutorial>();
  // Play starts 9 s after the stage loads; the hint follows half a second later.
  tutorial->ActiveTime = 9.5f;

  // Child 0: the hint, hidden until its time; its card carries the close button.
  RectTransform* hint = UiKit::element("Hint", &overlay->transform(), Place::fill());
  Image* bubble = UiKit::image("Caption", &hint->transform(), Place::at({0.5f, 0.0f}, {960.0f, 150.0f}, {0.0f, 600.0f}),
                               "panel_white");
  bubble->raycastTarget = false;
  Text* caption =
      UiKit::label("Text", &bubble->transform(), Place::fill(30.0f, 10.0f, 170.0f, 10.0f),
                   "Drag a character into the zone, then its twin", 40.0f, palette::kInk, Alignment::Centre, true);
  caption->raycastTarget = false;
  Button* close = UiKit::button("ClosedTutorialButton", &bubble->transform(),
                                Place::at({1.0f, 0.5f}, {130.0f, 130.0f}, {-10.0f, 0.0f}), "button_round_white",
                                bind(tutorial, &UI_Tutorial::OnClosedTutorial));
  UiKit::image("Icon", &close->transform(), Place::at({0.5f, 0.5f}, {64.0f, 64.0f}), "icon_close", palette::kSoftInk);
  Image* hand = UiKit::image("Hand", &hint->transform(),
                             Place::at({0.5f, 0.5f}, {190.0f, 190.0f}).withPivot({0.46f, 0.92f}), "tutorial_hand");
  hand->raycastTarget = false;
  hand->gameObject()->addComponent<TutorialHand>()->zonePoint = {0.0f, 0.3f, StageLayout::kZoneCentreZ};
  hint->gameObject()->setActive(false);
  tutorial->hintHand = hand->gameObject();
  return tutorial;
}

}  // namespace tp
