// The main scene's frame: the intro panel that fades once per run, the main
// panel with the way into a post, the opening shot's overlay, and the menu's
// screens that wait for their own components (titled cards until then).

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/scene_mgr.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/ui_fade_in_out.h"

namespace tp {

namespace {

void buttonLabel(Button* button, const std::string& text, float size, glm::vec4 colour = palette::kWhite) {
  UiKit::label("Label", &button->transform(), Place::fill(20.0f, 10.0f, 20.0f, 10.0f), text, size, colour,
               Alignment::Centre, true);
}

GameObject* titledCard(const std::string& name, Transform* canvas, const std::string& title) {
  GameObject* screen = UiKit::screen(name, canvas);
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {860.0f, 620.0f}), "panel_white");
  UiKit::label("Title", &card->transform(), Place::at({0.5f, 1.0f}, {780.0f, 140.0f}, {0.0f, -40.0f}), title, 76.0f,
               palette::kInk, Alignment::Centre, true);
  Button* back =
      UiKit::button("BackButton", &card->transform(), Place::at({0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 50.0f}),
                    "button_grey", [screen = Ref<GameObject>(screen)] {
                      if (GameObject* s = screen.get()) s->setActive(false);
                    });
  buttonLabel(back, "Back", 52.0f, palette::kInk);
  return screen;
}

}  // namespace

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

MainPanelParts buildMainPanel(Transform* canvas, bool debug) {
  MainPanelParts out;
  RectTransform* panel = UiKit::element("MainPanel", canvas, Place::fill());
  out.panel = panel->gameObject();
  Transform* t = &panel->transform();
  Image* header = UiKit::image("Header", t, Place::at({0.5f, 1.0f}, {1040.0f, 230.0f}, {0.0f, -30.0f}), "panel_white");
  UiKit::image("Logo", &header->transform(), Place::at({0.0f, 0.5f}, {170.0f, 170.0f}, {40.0f, 0.0f}), "app_icon");
  UiKit::label("Title", &header->transform(), Place::at({0.0f, 0.5f}, {600.0f, 120.0f}, {240.0f, 0.0f}), "TwinPost",
               84.0f, palette::kAccent, Alignment::Left, true);
  out.startPlat = UiKit::button("StartPlatButton", t, Place::at({0.5f, 0.0f}, {700.0f, 170.0f}, {0.0f, 90.0f}),
                                "button_accent", [] {});
  buttonLabel(out.startPlat, "New post", 64.0f);
  if (debug) {
    // Testers only: the game shows it when started with --debug.
    out.debug = UiKit::button("DebugButton", &header->transform(),
                              Place::at({1.0f, 0.5f}, {200.0f, 110.0f}, {-30.0f, 0.0f}).withPivot({1.0f, 0.5f}),
                              "button_grey", [] {});
    buttonLabel(out.debug, "Debug", 44.0f, palette::kInk);
  }
  out.panel->setActive(false);
  return out;
}

GameObject* buildIntroOverlay(Transform* canvas) {
  Image* banner =
      UiKit::image("IntroUI", canvas, Place::at({0.5f, 0.5f}, {900.0f, 200.0f}, {0.0f, 560.0f}), "panel_white");
  UiKit::label("Label", &banner->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f), "Every one has a twin", 64.0f,
               palette::kInk, Alignment::Centre, true);
  banner->gameObject()->setActive(false);
  return banner->gameObject();
}

GameObject* buildPlatStartUi(Transform* canvas, SceneMgr* flow) {
  GameObject* screen = titledCard("platStartUI", canvas, "New post");
  Transform* card = screen->transform().children().front();
  Button* boost = UiKit::button("BoostPostButton", card, Place::at({0.5f, 0.5f}, {560.0f, 160.0f}, {0.0f, 10.0f}),
                                "button_accent", bind(flow, &SceneMgr::GoStageScene));
  buttonLabel(boost, "Boost Post", 64.0f);
  return screen;
}

GameObject* buildOptionUi(Transform* canvas) {
  return titledCard("optionUI", canvas, "Options");
}

GameObject* buildProfileUi(Transform* canvas) {
  return titledCard("profileUI", canvas, "Profile picture");
}

}  // namespace tp
