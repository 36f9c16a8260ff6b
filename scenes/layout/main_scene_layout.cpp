// The main scene's frame: the intro panel that fades once per run and the
// opening shot's overlay, and the splash the intro panel shares with the intro
// scene. The menu and its screens have layout files of their own.

#include "content/asset_catalog.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/scene_mgr.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/fade_with.h"
#include "screens/ui_fade_in_out.h"

namespace tp {

Image* buildSplash(Transform* parent, std::function<void()> onLogo) {
  // Laid out for a 1080-wide screen, where the word mark is drawn at the size it is baked.
  // Below the menu's cover, where the opening's overlay shows while the intro panel fades.
  UiKit::image("Emblem", parent, Place::at({0.5f, 0.5f}, {400.0f, 400.0f}, {0.0f, 200.0f}), "app_icon")->raycastTarget =
      false;
  const Place logoPlace =
      Place::at({0.5f, 0.5f}, {static_cast<float>(content::kLogoWidth), static_cast<float>(content::kLogoHeight)},
                {0.0f, -90.0f});
  Image* logo = nullptr;
  if (onLogo) {
    logo =
        UiKit::button("LogoButton", parent, logoPlace, "logo", std::move(onLogo))->gameObject()->getComponent<Image>();
  } else {
    logo = UiKit::image("Logo", parent, logoPlace, "logo");
    logo->raycastTarget = false;
  }
  logo->preserveAspect = true;
  UiKit::label("Tagline", parent, Place::at({0.5f, 0.5f}, {1040.0f, 100.0f}, {0.0f, -350.0f}),
               "Find the twins. Grow your followers.", 48.0f, palette::kSoftInk, Alignment::Centre);
  return logo;
}

GameObject* buildIntroPanel(Transform* canvas, float fadeTime) {
  Image* panel = UiKit::image("IntroPanel", canvas, Place::fill(), "white");
  // The splash fades with the panel, so nothing of it is left over the opening shot.
  RectTransform* content = UiKit::element("Content", &panel->transform(), Place::fill());
  buildSplash(&content->transform(), nullptr);
  auto* follow = content->gameObject()->addComponent<FadeWith>();
  follow->source = panel;
  auto* fade = panel->gameObject()->addComponent<UI_FadeInOut>();
  fade->fade = Fade::In;
  fade->fadeTime = fadeTime;
  return panel->gameObject();
}

GameObject* buildIntroOverlay(Transform* canvas) {
  // At the foot of the menu's cover, over the crowd's feet, clear of the splash
  // while the intro panel fades.
  Image* banner =
      UiKit::image("IntroUI", canvas, Place::at({0.5f, 1.0f}, {860.0f, 130.0f}, {0.0f, -400.0f}), "panel_white");
  banner->raycastTarget = false;
  UiKit::label("Label", &banner->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f), "Everyone has a twin", 58.0f,
               palette::kInk, Alignment::Centre, true);
  banner->gameObject()->setActive(false);
  return banner->gameObject();
}

}  // namespace tp
