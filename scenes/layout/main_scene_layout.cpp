// The main scene's frame: the intro panel that fades once per run and the
// opening shot's overlay. The menu and its screens have layout files of their own.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/scene_mgr.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/ui_fade_in_out.h"

namespace tp {

GameObject* buildIntroPanel(Transform* canvas, float fadeTime) {
  Image* panel = UiKit::image("IntroPanel", canvas, Place::fill(), "white");
  UiKit::image("Logo", &panel->transform(), Place::at({0.5f, 0.5f}, {560.0f, 560.0f}, {0.0f, 120.0f}), "logo");
  UiKit::label("Title", &panel->transform(), Place::at({0.5f, 0.5f}, {900.0f, 160.0f}, {0.0f, -260.0f}), "TwinPost",
               110.0f, palette::kAccent, Alignment::Centre, true);
  auto* fade = panel->gameObject()->addComponent<UI_FadeInOut>();
  fade->fade = Fade::In;
  fade->fadeTime = fadeTime;
  return panel->gameObject();
}

GameObject* buildIntroOverlay(Transform* canvas) {
  Image* banner =
      UiKit::image("IntroUI", canvas, Place::at({0.5f, 0.5f}, {900.0f, 200.0f}, {0.0f, -250.0f}), "panel_white");
  UiKit::label("Label", &banner->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f), "Every one has a twin", 64.0f,
               palette::kInk, Alignment::Centre, true);
  banner->gameObject()->setActive(false);
  return banner->gameObject();
}

}  // namespace tp
